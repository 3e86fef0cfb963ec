// The save code in the settings popup over the game's own yard: exported to the clipboard,
// checked and imported from it, with the yard it replaces kept as a snapshot.
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Clipboard.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/SaveSnapshots.hpp"
#include "game/core/SaveTransfer.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/settings/PopupSaveCode.hpp"
#include "tests/support/HeadlessFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qf::test {
namespace {

class SaveCodePopup : public eng::test::HeadlessFixture {
protected:
    void PrepareEngine(eng::Engine& fresh) override {
        content::RegisterScenes(fresh);
        fresh.clipboard = &clipboard;
    }

    void OpenYard() {
        store->SetInt("tutorialStep", 4);
        LoadScene(content::SceneIndex::kYardMap0);
        StepSeconds(1.0);
        ui = GameUIManager::Instance();
        ASSERT_NE(ui, nullptr);
        popup = ui->canvasUIObject->GetComponentInChildren<PopupSaveCode>(true);
        ASSERT_NE(popup, nullptr);
        ui->OnClickSetting();
        StepFrames(1);
    }

    // The money the yard shows, as the save holds it.
    float Money() const { return static_cast<float>(GameUIManager::Instance()->state.moneyTotal); }
    std::string Message() const { return popup->textMessage->text; }
    bool Asking() const { return popup->buttonConfirm->ActiveSelf(); }

    eng::MemoryClipboard clipboard;
    GameUIManager* ui = nullptr;
    PopupSaveCode* popup = nullptr;
};

TEST_F(SaveCodePopup, ExportPutsTheYardAsShownOnTheClipboardAndSaysSo) {
    OpenYard();
    ui->state.moneyTotal = 4321.0;  // earned since the last periodic save
    popup->OnClickExport();
    EXPECT_TRUE(popup->Busy());
    StepFrames(1);
    EXPECT_FALSE(popup->Busy());
    ASSERT_TRUE(popup->panel->ActiveSelf());
    EXPECT_EQ(Message(), PopupSaveCode::kExported);
    EXPECT_FALSE(Asking());
    const SaveTransfer::Decoded code = SaveTransfer::Decode(clipboard.text);
    ASSERT_TRUE(code.ok) << code.error;
    bool found = false;
    for (const eng::StoreEntry& entry : code.entries) {
        if (entry.key == "moneyTotal") {
            EXPECT_EQ(std::get<float>(entry.value), 4321.0f);
            found = true;
        }
        EXPECT_FALSE(SaveSnapshots::IsSnapshotKey(entry.key)) << entry.key;
    }
    EXPECT_TRUE(found);
}

// Whatever the clipboard gives that is not a sound code, nothing changes and the player is told
// why, in the words of --import-save.
TEST_F(SaveCodePopup, WhatIsNotASoundCodeIsRefusedWithItsReasonAndChangesNothing) {
    OpenYard();
    popup->OnClickExport();
    StepFrames(1);
    std::string tampered = clipboard.text;
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string text;
        std::string refusal;
        std::string message;
    };
    const Case cases[] = {
        {"a changed character", tampered, "",
         "Nothing imported: this save code is damaged: a character was changed, lost or added."},
        {"an empty clipboard", "", "", "Nothing imported: this is not a save code."},
        {"a refused clipboard", "", "the browser did not allow it",
         "The clipboard could not be read: The browser did not allow it. Copy a save code, then "
         "press Import save again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->Commit();
        const std::string before = SaveTransfer::Encode(store->Entries());
        clipboard.text = c.text;
        clipboard.refusal = c.refusal;
        popup->OnClickImport();
        StepFrames(1);
        EXPECT_EQ(Message(), c.message);
        EXPECT_FALSE(Asking());
        popup->OnClickClose();
        EXPECT_FALSE(popup->panel->ActiveSelf());
        // The confirm of an earlier question cannot come back to import it.
        popup->OnClickConfirm();
        StepFrames(1);
        EXPECT_EQ(SaveTransfer::Encode(store->Entries()), before);
        EXPECT_TRUE(SaveSnapshots::List(*store).empty());
    }
}

TEST_F(SaveCodePopup, ImportAsksKeepsTheOldYardAsASnapshotAndLoadsTheImportedOne) {
    OpenYard();
    ui->state.moneyTotal = 1000.0;
    popup->OnClickExport();
    StepFrames(1);
    const std::string code = clipboard.text;
    ui->state.moneyTotal = 250000.0;  // the yard goes on after the export

    popup->OnClickImport();
    StepFrames(1);
    ASSERT_TRUE(Asking());
    EXPECT_EQ(Message(), PopupSaveCode::kAsk);
    popup->OnClickClose();  // Cancel
    StepFrames(1);
    EXPECT_EQ(Money(), 250000.0f);
    EXPECT_TRUE(SaveSnapshots::List(*store).empty());

    popup->OnClickImport();
    StepFrames(1);
    ASSERT_TRUE(Asking());
    DataManager* old = DataManager::Instance();
    popup->OnClickConfirm();
    // The yard still running must not save its own state over the import before it goes.
    old->SaveData();
    EXPECT_EQ(store->GetFloat("moneyTotal"), 1000.0f);
    EXPECT_FALSE(store->IsDirty());  // flushed at once

    // The loading scene, then the yard again, from the imported save.
    StepSeconds(5.0);
    ASSERT_NE(DataManager::Instance(), nullptr);
    EXPECT_NE(DataManager::Instance(), old);
    EXPECT_NEAR(Money(), 1000.0f, 500.0f);  // and what the yard earned in its first seconds
    const auto snapshots = SaveSnapshots::List(*store);
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].money, 250000.0f);
    EXPECT_TRUE(snapshots[0].sound);
}

TEST_F(SaveCodePopup, AClipboardThatRefusesTheExportIsSaidSo) {
    OpenYard();
    clipboard.refusal = "the browser did not allow it";
    popup->OnClickExport();
    StepFrames(1);
    EXPECT_EQ(Message(),
              "The save code could not be put on the clipboard: The browser did not allow it.");
    EXPECT_TRUE(clipboard.text.empty());
}

}  // namespace
}  // namespace qf::test
