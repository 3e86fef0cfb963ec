/*
 * Plays tweens and callbacks on one shared timeline. Items are placed through Add, which keeps
 * them sorted by start and refuses changes once the sequence has begun. While playing, Apply turns
 * progress into a time, RunTo walks there by way of the item boundaries between, and Seek brings
 * the started items to each stop. A callback or child may stop the sequence midway, so both loops
 * keep checking IsRunning.
 */
#include "engine/tween/Sequence.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace eng {

// Times on the timeline compare with the tweens' own slack, Tween::kTimeSlack.

Sequence::Sequence(TweenManager& owner) : Tween(owner, 0.0, Ease::Linear) {
    SetHasDependents();
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    Add(duration, tween, nullptr);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    // Every Add moves lastStart, callbacks included, so a join after an insert at 3 also starts at
    // 3.
    Add(lastStart, tween, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& tween) {
    if (at < 0.0f) {
        throw std::invalid_argument("a sequence cannot insert before its start");
    }
    Add(at, tween, nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (HasBegun()) {
        throw std::logic_error("a sequence cannot change once it has started");
    }
    // After 2 seconds of items, an interval of 1 leaves lastStart at 2 and the end at 3: Join then
    // starts with the gap, Append after it.
    lastStart = duration;
    duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Add(duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (at < 0.0f) {
        throw std::invalid_argument("a sequence cannot insert before its start");
    }
    Add(at, nullptr, std::move(callback));
    return *this;
}

void Sequence::Add(double at, const std::shared_ptr<Tween>& tween, std::function<void()> callback) {
    if (HasBegun() || !IsRunning()) {
        throw std::logic_error("a sequence cannot change once it has started");
    }
    Item item{at, at, tween, std::move(callback)};
    if (tween) {
        if (tween.get() == this) {
            throw std::logic_error("a sequence cannot contain itself");
        }
        if (tween->nested || tween->begun || !tween->IsRunning()) {
            throw std::logic_error("only a fresh tween can join a sequence");
        }
        tween->nested = true;
        // A child placed at 1 with delay 0.5 and duration 2 ends at 3.5; a callback's end stays
        // its start.
        item.end = at + tween->delay + tween->duration;
    } else if (!item.callback) {
        throw std::invalid_argument("a sequence item needs a tween or a callback");
    }
    const double itemEnd = item.end;
    // Goes after items with the same start, so those run in the order they were added.
    auto place = std::upper_bound(items.begin(), items.end(), at,
                                  [](double t, const Item& other) { return t < other.start; });
    items.insert(place, std::move(item));
    lastStart = at;
    duration = std::max(duration, itemEnd);
}

void Sequence::Apply(float easedProgress) {
    RunTo(static_cast<double>(easedProgress) * duration);
}

void Sequence::RunTo(double t) {
    // Going from 0.5 to 2 over children at 0 to 1 and 1 to 2 seeks 1, then 2, so one long frame
    // still brings the first child to its end before the second moves past its start. A t behind
    // the cursor is sought once and leaves the cursor where it was.
    while (IsRunning()) {
        double next = t;
        for (const Item& item : items) {
            if (item.start > cursor + kTimeSlack && item.start < next - kTimeSlack) {
                next = item.start;
            }
            if (item.end > cursor + kTimeSlack && item.end < next - kTimeSlack) {
                next = item.end;
            }
        }
        cursor = std::max(cursor, next);
        Seek(next);
        if (next >= t) {
            return;
        }
    }
}

void Sequence::Seek(double t) {
    for (size_t i = 0; i < items.size(); ++i) {
        Item& item = items[i];
        if (t + kTimeSlack < item.start) {
            return;  // the rest start later
        }
        if (item.callback) {
            if (!item.fired) {
                // Marked before the call, so the callback cannot run twice even if it throws or
                // leads back here.
                item.fired = true;
                item.callback();
                if (!IsRunning()) {
                    return;
                }
            }
            continue;
        }
        Tween& child = *item.tween;
        if (!child.IsRunning()) {
            continue;
        }
        // The slack above lets an item in just before its start, where the difference is slightly
        // negative.
        child.SetElapsed(std::max(0.0, t - item.start));
        if (!IsRunning()) {
            return;
        }
    }
}

bool Sequence::DependentsAlive() const {
    // Callbacks and finished children need no target; one running child that has lost its own
    // makes this false.
    return std::all_of(items.begin(), items.end(), [](const Item& item) {
        return !item.tween || !item.tween->IsRunning() || item.tween->TargetsAlive();
    });
}

void Sequence::Stopped() {
    // A killed sequence takes the children it had not finished with it.
    for (Item& item : items) {
        if (item.tween && item.tween->IsRunning()) {
            item.tween->Kill();
        }
    }
}

}  // namespace eng
