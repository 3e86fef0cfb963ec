#pragma once

namespace qf {

// One time-online reward: seconds of play since the previous claim and the money it pays.
class SessionRewardData {
public:
    int time = 0;
    float reward = 0.0f;
};

}  // namespace qf
