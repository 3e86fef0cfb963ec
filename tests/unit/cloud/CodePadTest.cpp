/*
 * Covers entering a pairing code, by keys or by paste, up to the claim request and its answer.
 * CodeIn is tested alone first; the fixture then builds a popup by hand on an engine with a fake
 * network and clipboard. Clicks call the popup's handlers directly, and a frame is stepped before
 * the effect of an answer or a paste is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clipboard.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "engine/ui/Text.hpp"
#include "game/cloud/CloudSync.hpp"
#include "game/cloud/PopupCloudSave.hpp"
#include "support/FakeHttpClient.hpp"

namespace {

using qf::PopupCloudSave;

TEST(CodePad, APastedCodeIsForgivenItsDashSpacesAndSmallLetters) {
    const struct {
        const char* pasted;
        const char* code;
    } cases[] = {
        {"ABCD-EFGH", "ABCDEFGH"}, {" abcd efgh\n", "ABCDEFGH"},
        {"23456789", "23456789"},  {"ABCD-EFG", ""},
        {"ABCD-EFGHJ", ""},        {"ABCD-EFG0", ""},
        {"ABCD-EFGI", ""},         {"", ""},
        {"my save code v3.x", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PopupCloudSave::CodeIn(c.pasted), c.code) << c.pasted;
    }
}

// The panel with its pad, on a device with no account yet and a network the test answers.
struct CodePadPanel : testing::Test {
    void SetUp() override {
        engine.log.Capture(true, false);
        engine.store = &store;
        engine.clock = &clock;
        engine.http = &http;
        engine.clipboard = &clipboard;
        engine.scenes.Register(0, "empty", [](eng::Engine&) {});
        engine.LoadSceneNow(0);
        qf::CloudSync::Create(engine, "https://sync.test");
        eng::GameObject* object = engine.CreateGameObject("CloudSave");
        popup = object->AddComponent<PopupCloudSave>();
        popup->panel = engine.CreateGameObject("Panel");
        popup->pad = engine.CreateGameObject("Pad");
        popup->textMessage = engine.CreateGameObject("Message")->AddComponent<eng::Text>();
        popup->textPrompt = engine.CreateGameObject("Prompt")->AddComponent<eng::Text>();
        // One text cell for each character of a code; the popup shows what was typed through
        // these.
        for (size_t i = 0; i < PopupCloudSave::kCodeLength; ++i) {
            popup->typedCells.push_back(engine.CreateGameObject("Cell")->AddComponent<eng::Text>());
        }
        engine.Step(1.0f / 60);
        popup->OnClickOpen();
        // The two main buttons change meaning with the view: here the second one opens the pad,
        // and on the pad it goes back, while the first one links.
        popup->OnClickSecond();  // Enter code
    }
    std::string Cells() const {
        std::string shown;
        for (const eng::Text* cell : popup->typedCells) {
            // An empty cell reads as an underscore, so the string shows which places are filled as
            // well as what they hold.
            shown += cell->text.empty() ? "_" : cell->text;
        }
        return shown;
    }

    eng::Engine engine;
    eng::FixedClock clock;
    // Must stay declared before store, whose initialiser uses it: members are built in order of
    // declaration.
    eng::Log storeLog;
    eng::KeyValueStore store{std::make_unique<eng::MemoryBackend>(), storeLog};
    qftest::FakeHttpClient http;
    eng::MemoryClipboard clipboard;
    PopupCloudSave* popup = nullptr;
};

TEST_F(CodePadPanel, KeysFillTheCellsUpToEightAndDeleteTakesTheLastBack) {
    EXPECT_TRUE(popup->pad->ActiveSelf());
    EXPECT_FALSE(popup->textMessage->gameObject->ActiveSelf());
    for (char c : std::string("AB3")) {
        popup->OnClickKey(c);
    }
    popup->OnClickKey('0');  // not a key of the pad
    EXPECT_EQ(Cells(), "AB3_____");
    popup->OnClickDelete();
    EXPECT_EQ(Cells(), "AB______");
    // Linking with half a code asks for the rest and sends nothing.
    popup->OnClickFirst();
    EXPECT_TRUE(http.sent.empty());
    EXPECT_EQ(popup->textPrompt->text, "A pairing code has 8 letters and digits.");
    for (char c : std::string("CDEFGHJK")) {
        popup->OnClickKey(c);
    }
    // Two cells were filled, so six of the eight new keys fit: C to H are taken, and J and K are
    // dropped.
    EXPECT_EQ(popup->Typed(), "ABCDEFGH");
    popup->OnClickFirst();
    // Exactly one request in total also proves that the earlier try with half a code sent nothing.
    ASSERT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(http.sent[0].url, "https://sync.test/v1/pairings/claim");
    EXPECT_EQ(http.sent[0].body, R"({"code":"ABCDEFGH"})");
    EXPECT_EQ(popup->textPrompt->text, "Linking...");
    // An unknown code is said on the pad, which stays for another try.
    http.Answer(404, R"({"error":"unknown-code"})");
    engine.Step(1.0f / 60);
    EXPECT_TRUE(popup->pad->ActiveSelf());
    EXPECT_EQ(popup->textPrompt->text, "This code is unknown, used or expired.");
    // Back leaves the pad for the panel's message.
    popup->OnClickSecond();
    EXPECT_FALSE(popup->pad->ActiveSelf());
    EXPECT_TRUE(popup->textMessage->gameObject->ActiveSelf());
}

TEST_F(CodePadPanel, PasteFillsTheCellsOrSaysTheClipboardHoldsNoCode) {
    // Without its spaces this is ten letters, so it can't pass as a code of eight.
    clipboard.text = "my save code";
    popup->OnClickPaste();
    engine.Step(1.0f / 60);
    EXPECT_EQ(Cells(), "________");
    EXPECT_EQ(popup->textPrompt->text, "The clipboard holds no pairing code: type it on the keys.");
    clipboard.text = "wxyz-2345\n";
    popup->OnClickPaste();
    engine.Step(1.0f / 60);
    EXPECT_EQ(Cells(), "WXYZ2345");
    // A paste that works also replaces the complaint left by the failed one with the usual prompt.
    EXPECT_EQ(popup->textPrompt->text, "Type the code your other device shows:");
}

}  // namespace
