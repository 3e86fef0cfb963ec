/*
 * Checks tweens over different kinds of value: text, scale, position, colour and rotation, some of
 * them under a turned and scaled parent. Text and colour go through getter and setter callbacks,
 * the rest through a transform. The tests step to a known share of the duration, compare the value
 * there, and then check the end. Several tweens may share an object as long as each writes a
 * different property.
 */
#include "TweenTestSupport.hpp"

#include "engine/scene/Transform.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <cctype>
#include <string>
#include <vector>

namespace {

using eng::Engine;
using tweentest::kStep;
using tweentest::Steps;

// A text label stand-in: the tween reads and writes this string.
struct Label {
    std::string text;
    // Each string written, in order, so a test can look at the frames in between and not just the
    // last one.
    std::vector<std::string> shown;
};

// Starts a linear text tween of one second, which is 60 steps. Both callbacks hold a reference to
// the label, so it has to stay alive while the engine is stepped.
std::shared_ptr<eng::TextTween> TextTo(Engine& engine, Label& label, std::string end, bool rich,
                                       bool scramble) {
    auto tween = engine.tweens.Text([&label] { return label.text; },
                                    [&label](const std::string& s) {
                                        label.text = s;
                                        label.shown.push_back(s);
                                    },
                                    std::move(end), 1.0f, rich, scramble);
    tween->SetEase(eng::Ease::Linear);
    return tween;
}

TEST(TextTween, RevealsTheNewTextOverTheOld) {
    struct Case {
        std::string from;
        std::string to;
        bool rich;
        std::string atHalf;
    };
    // At half time the first half of the new characters, rounded down, stands before what is left
    // of the old text. For 999 to 1K that is one new character and then 99. With rich text, tags
    // take no share of the count and an open tag is closed: 1234 in bold shows 12 with both tags.
    const Case cases[] = {
        {"abcdef", "ABCDEF", false, "ABCdef"},
        {"999", "1K", false, "199"},  // a shorter text still ends exactly on itself
        {"12", "<b>1234</b>", true, "<b>12</b>"},
        {"", "<color=#fff>ab</color>cd", true, "<color=#fff>ab</color>"},
        {"a<b>", "x<y>", false, "x<b>"},  // without rich text, tags are plain characters
        {"", "héllo", false, "hé"},       // whole characters, never half of one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Engine engine;
        Label label{c.from, {}};
        // The returned handle is dropped here; the tween still runs because the manager holds on
        // to it.
        TextTo(engine, label, c.to, c.rich, false);
        Steps(engine, 30);
        EXPECT_EQ(label.text, c.atHalf);
        Steps(engine, 30);
        EXPECT_EQ(label.text, c.to);
    }
}

TEST(TextTween, ScrambledDigitsOnlyWhereTheTextChanges) {
    Engine engine;
    Label label{"1200", {}};
    TextTo(engine, label, "1299", false, true);
    Steps(engine, 59);
    // Each of the 59 steps wrote once, so the loop below sees every frame before the last.
    ASSERT_EQ(label.shown.size(), 59u);
    bool sawScramble = false;
    for (const std::string& s : label.shown) {
        // Has to stop the test on failure, since the lines below index the third and fourth
        // characters.
        ASSERT_EQ(s.size(), 4u) << s;
        EXPECT_EQ(s.substr(0, 2), "12") << s;  // unchanged characters stay put
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(s[2])) &&
                    std::isdigit(static_cast<unsigned char>(s[3])))
            << s;
        // A plain reveal could only show 1200, 1290 and 1299; anything else must come from random
        // digits.
        sawScramble = sawScramble || (s != "1200" && s != "1299" && s != "1290");
    }
    EXPECT_TRUE(sawScramble);
    engine.Step(kStep);
    EXPECT_EQ(label.text, "1299");
}

TEST(TextTween, ScrambleDrawsFromItsOwnGenerator) {
    Engine engine;
    engine.random.Seed(42);
    // The first draw of a separate generator with the same seed. A single draw by the tween from
    // the engine's generator would shift the comparison at the end.
    const uint32_t expected = eng::Random(42).NextUint();
    Label label{"0", {}};
    TextTo(engine, label, "99999", false, true);
    Steps(engine, 70);
    EXPECT_EQ(engine.random.NextUint(), expected);  // the game's draws are untouched
}

TEST(ValueTween, FromRelativeColourAndRotation) {
    Engine engine;
    auto* o = engine.CreateGameObject("o");

    // From writes its start at once and runs back to the current value.
    o->transform.localScale = glm::vec3(1.0f);
    // The target equals the current scale, so without the From call below there would be nothing
    // to see.
    auto stamp = engine.tweens.Scale(o->transform, glm::vec3(1.0f), 1.0f);
    stamp->From(glm::vec3(3.0f)).SetEase(eng::Ease::InOutQuint);
    EXPECT_EQ(o->transform.localScale, glm::vec3(3.0f));

    // Relative moves count from where the object stands when they start.
    o->transform.localPosition = {5, 0, 0};
    auto slide = engine.tweens.LocalMove(o->transform, {350, 0, 0}, 0.5f);
    slide->SetRelative().SetEase(eng::Ease::Linear);

    glm::vec4 colour(1.0f);
    auto fade =
        engine.tweens.To<glm::vec4>([&] { return colour; }, [&](const glm::vec4& c) { colour = c; },
                                    glm::vec4(1, 1, 1, 0), 1.0f);
    fade->SetEase(eng::Ease::Linear);

    // A jib told to turn to 180 and then to 360 keeps turning the same way.
    auto turn = engine.tweens.LocalRotate(o->transform, {0, 180, 0}, 2.0f);
    turn->SetEase(eng::Ease::Linear);

    Steps(engine, 30);
    EXPECT_NEAR(o->transform.localScale.x, 2.0f, 1e-4f);  // in-out quint is at half at half time
    // The slide lasts 0.5 s and is over after these 30 frames: 5 + 350 = 355, exactly.
    EXPECT_EQ(o->transform.localPosition, glm::vec3(355, 0, 0));
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    // A quarter of the 2 s has passed, hence a quarter of 180 degrees.
    EXPECT_NEAR(o->transform.LocalEulerAngles().y, 45.0f, 1e-3f);
    Steps(engine, 90);
    EXPECT_NEAR(o->transform.LocalEulerAngles().y, 180.0f, 1e-3f);
    // 360 degrees is the same orientation as 0, so the direction of turn shows only on the way:
    // halfway it must read 270, not 90.
    auto back = engine.tweens.LocalRotate(o->transform, {0, 360, 0}, 2.0f);
    back->SetEase(eng::Ease::Linear);
    Steps(engine, 60);
    EXPECT_NEAR(o->transform.LocalEulerAngles().y, 270.0f, 1e-2f);
    Steps(engine, 60);
    // A full turn may end as the quaternion with w = 1 or w = -1, both the same rotation; squaring
    // accepts either.
    EXPECT_NEAR(o->transform.localRotation.w * o->transform.localRotation.w, 1.0f, 1e-5f);
}

TEST(ValueTween, TransformTweensUnderATurnedScaledParentWriteWhatTheyAskFor) {
    Engine engine;
    auto* dock = engine.CreateGameObject("dock");
    dock->transform.localPosition = {10, 0, 0};
    dock->transform.SetLocalEulerAngles({0, 90, 0});
    dock->transform.localScale = glm::vec3(2.0f);
    auto* crate = engine.CreateGameObject("crate", &dock->transform);
    crate->transform.localPosition = {1, 0, 0};
    auto* walker = engine.CreateGameObject("walker", &dock->transform);
    auto* flag = engine.CreateGameObject("flag", &dock->transform);
    flag->transform.localPosition = {1, 2, 3};
    // World positions are taken before the first step, because the midpoints below are worked out
    // from them.
    const glm::vec3 crateStart = crate->transform.Position();
    const glm::vec3 walkerStart = walker->transform.Position();

    auto lift = engine.tweens.Move(crate->transform, {20, 4, -6}, 1.0f);  // a world point
    lift->SetEase(eng::Ease::Linear);
    auto stretch = engine.tweens.ScaleAxis(crate->transform, eng::Axis::Y, 5.0f, 1.0f);
    stretch->SetEase(eng::Ease::Linear);
    auto raise = engine.tweens.LocalMoveY(flag->transform, 4.0f, 1.0f);  // only y, in the dock
    raise->SetEase(eng::Ease::Linear);
    // The legs are 8 and 6 units long in world space. Lengths measured in the dock's space would
    // still give the same share, but the heading would be turned by its 90 degrees.
    const std::vector<glm::vec3> route = {walkerStart + glm::vec3(0, 0, 8),
                                          walkerStart + glm::vec3(6, 0, 8)};
    auto walk = engine.tweens.Path(walker->transform, route, 1.0f);
    walk->SetLookAhead(0.0f).SetEase(eng::Ease::Linear);

    Steps(engine, 30);
    const glm::vec3 half = crateStart + (glm::vec3(20, 4, -6) - crateStart) * 0.5f;
    EXPECT_NEAR(glm::distance(crate->transform.Position(), half), 0.0f, 1e-4f);
    // Local scale goes from 1 to 5, so half is 3; the dock's scale of 2 plays no part.
    EXPECT_NEAR(crate->transform.localScale.y, 3.0f, 1e-5f);
    EXPECT_EQ(crate->transform.localScale.x, 1.0f);
    EXPECT_EQ(flag->transform.localPosition, glm::vec3(1, 3, 3));
    // Half of the 14 units of the walk, still on its first leg.
    EXPECT_NEAR(glm::distance(walker->transform.Position(), walkerStart + glm::vec3(0, 0, 7)), 0.0f,
                1e-4f);
    EXPECT_NEAR(glm::distance(walker->transform.Forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    // One step more than the 60 needed, so the end values must also hold after the tweens are
    // over.
    Steps(engine, 31);
    EXPECT_NEAR(glm::distance(crate->transform.Position(), glm::vec3(20, 4, -6)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(walker->transform.Position(), route[1]), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(walker->transform.Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
}

}  // namespace
