/*
 * Runs the inspection show over a ship: after a short delay the glass and the board pop in, then a
 * loop of timed cycles moves the glass between the test points and stamps the marks. Start must
 * record the marks' scales before the first stamp, because stamping overwrites them. Timing rests
 * on fixed waits beside the tweens, not on the tweens' ends, so the durations below and the waits
 * in the cycle have to agree.
 */
#include "game/sale/CheckShipController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace qf {

namespace {

constexpr float kAppearDelay = 1.0f;
constexpr float kPopSeconds = 1.0f;
constexpr float kPopGrow = 0.1f;
constexpr float kGlideSeconds = 1.0f;
constexpr float kLookSeconds = 3.0f;
constexpr float kStampScale = 3.0f;
constexpr float kStampSeconds = 1.0f;
constexpr float kStampGap = 0.5f;
constexpr float kBobSeconds = 1.0f;
constexpr float kAwaySeconds = 2.0f;
constexpr float kAwayScale = 0.1f;

}  // namespace

void CheckShipController::Start() {
    TestPointPosition.clear();
    // World positions at start, kept as a fallback for when a point can no longer be read from
    // RootPath.
    if (RootPath) {
        for (const eng::Transform* point : RootPath->transform.Children()) {
            TestPointPosition.push_back(point->Position());
        }
    }
    markScales.clear();
    if (BangCheck && BangCheck->transform.ChildCount() > 0) {
        for (const eng::Transform* mark : BangCheck->transform.GetChild(0)->Children()) {
            markScales.push_back(mark->localScale);
        }
    }
    StartCoroutine(XuatHien());
}

void CheckShipController::Update() {
    if (GetEngine().input.GetKeyDown(eng::Key::Q)) {
        StartCoroutine(StarTest());
    }
}

// Enlarges the object by 0.1 on each axis and eases it back, so a scale of 1.0 goes to 1.1 and
// returns to 1.0. The resting scale is read on entry; a second call during the tween would take
// the enlarged scale as the resting one.
void CheckShipController::PopIn(eng::GameObject* object) {
    if (!object) {
        return;
    }
    object->SetActive(true);
    const glm::vec3 own = object->transform.localScale;
    object->transform.localScale = own + glm::vec3(kPopGrow);
    GetEngine().tweens.Scale(object->transform, own, kPopSeconds)->SetEase(eng::Ease::InOutQuint);
}

eng::Routine CheckShipController::XuatHien() {
    // The second wait equals the pop's length, so the glass starts gliding only when its pop is
    // due to end.
    co_await eng::WaitForSeconds{kAppearDelay};
    PopIn(KinhLup);
    PopIn(BangCheck);
    co_await eng::WaitForSeconds{kPopSeconds};
    StartCoroutine(CoTestLoop());
}

eng::Routine CheckShipController::CoTestLoop() {
    // Each cycle starts the next as it ends, for as long as the ship is tested.
    for (;;) {
        co_await StarTest();
    }
}

void CheckShipController::StampMark(int k) {
    if (!BangCheck || BangCheck->transform.ChildCount() == 0) {
        return;
    }
    const eng::Transform* marks = BangCheck->transform.GetChild(0);
    if (k < 0 || k >= marks->ChildCount()) {
        return;
    }
    eng::GameObject* mark = marks->GetChild(k)->gameObject;
    mark->SetActive(true);
    // A mark can be stamped again while its last stamp still shrinks, as when a Q cycle overlaps
    // the loop. The old tween is ended first so that two do not drive one scale.
    GetEngine().tweens.Kill(*mark);
    // The scale comes from the list made in Start, not from the mark, which may be in mid-stamp.
    // Marks beyond the list settle at 1.
    const glm::vec3 own = static_cast<size_t>(k) < markScales.size()
                              ? markScales[static_cast<size_t>(k)]
                              : glm::vec3(1.0f);
    mark->transform.localScale = glm::vec3(kStampScale);
    GetEngine().tweens.Scale(mark->transform, own, kStampSeconds)->SetEase(eng::Ease::InOutQuint);
}

eng::Routine CheckShipController::StarTest() {
    // The points move with the ship; the glass follows their current places.
    auto glide = [this](size_t i) {
        if (!KinhLup) {
            return;
        }
        // Without a recorded or a live point the target is the glass's own place, so it stays
        // where it is.
        glm::vec3 target =
            i < TestPointPosition.size() ? TestPointPosition[i] : KinhLup->transform.Position();
        if (RootPath && static_cast<int>(i) < RootPath->transform.ChildCount()) {
            target = RootPath->transform.GetChild(static_cast<int>(i))->Position();
        }
        GetEngine().tweens.Move(KinhLup->transform, target, kGlideSeconds);
    };
    glide(0);
    // One second of glide and three of looking, so the first stamp falls at 4 s. The others follow
    // at 9 s and 13 s, and the last pause ends the cycle at 14 s.
    co_await eng::WaitForSeconds{kGlideSeconds + kLookSeconds};
    StampMark(0);
    co_await eng::WaitForSeconds{1.0f};
    glide(1);
    co_await eng::WaitForSeconds{kGlideSeconds + kLookSeconds};
    StampMark(1);
    glide(2);
    co_await eng::WaitForSeconds{kGlideSeconds + kLookSeconds};
    StampMark(2);
    co_await eng::WaitForSeconds{1.0f};
    // All three again, one after the other, while the next cycle begins.
    StampMark(0);
    // Counted from the cycle's end, the marks land at 0, 0.5 and 1 s, well before the next cycle's
    // own first stamp at 4 s.
    Invoke("stamp1", kStampGap, [this] { StampMark(1); });
    Invoke("stamp2", 2.0f * kStampGap, [this] { StampMark(2); });
}

void CheckShipController::MovePingPongY(eng::GameObject* target, float from, float to) {
    if (!target) {
        return;
    }
    // Each leg starts the next with the two heights swapped: for 0 and 2 it goes to 2, then 0,
    // then 2. The first leg begins at the target's current height, as from is only used as the
    // place to return to.
    GetEngine()
        .tweens.LocalMoveY(target->transform, to, kBobSeconds)
        ->SetEase(eng::Ease::InOutSine)
        .OnComplete([this, target, from, to] { MovePingPongY(target, to, from); });
}

void CheckShipController::AnDi() {
    for (eng::GameObject* object : {KinhLup, BangCheck}) {
        if (!object) {
            continue;
        }
        GetEngine()
            .tweens.Scale(object->transform, glm::vec3(kAwayScale), kAwaySeconds)
            ->OnComplete([object] { object->SetActive(true); });
    }
}

}  // namespace qf
