#pragma once
#include <string>

namespace eng {

// The three kinds of advertisement the game uses.
enum class AdKind { Rewarded, Interstitial, Banner };

// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom };

// The life of one advertisement object: it loads once and shows once.
enum class AdState { Created, Loading, Loaded, LoadFailed, Showing, Closed, Destroyed };

// What an advertisement reports to the game, in the order a full-screen one raises them:
// loaded (or failed to load), opening (or failed to show), reward earned (rewarded only), closed.
enum class AdEvent { Loaded, FailedToLoad, Opening, FailedToShow, UserEarnedReward, Closed };

// The reward a rewarded advertisement grants on completion.
struct AdReward {
    std::string type = "reward";
    double amount = 1.0;
};

const char* AdKindName(AdKind kind);

}  // namespace eng
