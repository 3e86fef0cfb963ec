#pragma once
#include "engine/tween/Tween.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

// A timeline of tweens, pauses and callbacks played as one tween. Its children are played by
// it alone (their own time scales are ignored); it is built before it starts and then fixed.
// It eases linearly unless told otherwise, and dies with the target of any child still to play.
class Sequence : public Tween {
public:
    // Made by the TweenManager, which advances it.
    explicit Sequence(TweenManager& owner);

    // Adds the tween at the end of the timeline.
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    // Adds the tween at the start time of the item added last.
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    // Adds the tween at this many seconds from the start; the timeline grows to hold it.
    Sequence& Insert(float at, const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

protected:
    void Apply(float easedProgress) override;
    bool DependentsAlive() const override;
    void Stopped() override;

private:
    struct Item {
        double start;
        double end;
        std::shared_ptr<Tween> tween;    // or
        std::function<void()> callback;  // called once the timeline reaches start
        bool fired = false;
    };
    void Add(double at, const std::shared_ptr<Tween>& tween, std::function<void()> callback);
    // Plays the timeline forward to time t, stopping at every start and end on the way so that
    // each child starts from where the ones before it left its target.
    void RunTo(double t);
    void Seek(double t);

    std::vector<Item> items;  // by start time, then by order of adding
    double lastStart = 0.0;
    double cursor = 0.0;
};

}  // namespace eng
