/*
 * Tests the kit and variation popup menus of the editor through MenuEditorFixture. Menus are shown
 * into a recording UI, items are picked or passed straight to kitMenuItemChosen and
 * variationMenuItemChosen, and confirmation questions are answered. The tests then compare the
 * outgoing SysEx queue, the stored variation values, the kit records, the data tree and the data
 * file with expectations built from the model itself. Kit numbers from 768 up behave as factory
 * kits here, and kits with the same number in the lower banks share user variations. Item ids of
 * 100 plus a number are copy targets; answer (1) confirms and answer (0) cancels.
 */
#include "midi/DeviceMessages.h"

#include "support/MenuEditorFixture.h"
#include "support/MenuEntries.h"

#include <gtest/gtest.h>

namespace
{
// Adds helpers that build expected SysEx bytes from the model and shortcuts into the editor's
// variations and kits.
class MenuActionsTest : public MenuEditorFixture
{
protected:
    // The message a variation sends as it stands now.
    static std::vector<std::uint8_t> variationMessage (const instruments::Instrument& variation)
    {
        // A fresh queue per call, so only this variation's message is taken; an empty vector
        // stands for no message at all.
        deviceMessages::OutgoingQueue queue;
        deviceMessages::addDataToSysExQueue (variation, queue);
        return queue.empty() ? std::vector<std::uint8_t> {} : bytesOf (queue.front());
    }

    static std::vector<std::uint8_t> kitRecord (const kits::Kit& k)
    {
        // An empty vector when no record message is made, so comparisons still hold.
        auto message = deviceMessages::makeKitRecordMessage (k);
        return message ? bytesOf (*message) : std::vector<std::uint8_t> {};
    }

    // Indexed by voice (the strip: 0 kick, 1 snare in these tests) and then variation number.
    instruments::Instrument& user (int voice, int number) { return *editor->userVariations[(size_t) voice][(size_t) number]; }

    instruments::Instrument& slotVariation (const kits::Kit& k, int slot)
    {
        // The variation a kit slot selects: the slot's own list, indexed by the number the kit
        // stores for that slot.
        return *(*k.variationLists[(size_t) slot])[k.variationNumbers[(size_t) slot]];
    }

    void storeKit (int index, const juce::String& name, std::initializer_list<std::pair<int, int>> slots = {})
    {
        kit (index).name = name;
        for (auto [slot, number] : slots)
            kit (index).variationNumbers[(size_t) slot] = (std::uint8_t) number;
        // Saved so the kit starts clean and its name and slot numbers are the stored ones.
        kit (index).save();
    }

    void storeKickTune (int number, int tune)
    {
        user (0, number).setParameter (instruments::Kick::tune, (std::uint8_t) tune);
        // Saved so that 'tune' is the stored value that later copies and sends read.
        user (0, number).save (nullptr);
    }

    void expectQuestion (const juce::String& message, const juce::StringArray& buttons)
    {
        // Exactly one question must have been asked before its details are compared.
        ASSERT_EQ (ui->questions.size(), 1u);
        EXPECT_EQ (ui->questions[0].icon, juce::MessageBoxIconType::QuestionIcon);
        EXPECT_EQ (ui->questions[0].title, "Confirmation");
        EXPECT_EQ (ui->questions[0].message, message);
        EXPECT_EQ (ui->questions[0].buttons, buttons);
    }

    juce::String dataFileText() { return editor->dataFile.loadFileAsString(); }
};

TEST_F (MenuActionsTest, KitMenuIsShownForTheCurrentKit)
{
    // Kit 261 is number 5 of the bank that starts at 256, so in that bank's submenu entry 5 (the
    // current kit) is disabled and entry 6 is not.
    selectKit (261);
    editor->showPopupMenuKit();
    ASSERT_EQ (ui->menus.size(), 1u);

    const auto top = menuEntries (ui->menus[0]);
    ASSERT_GE (top.size(), 2u);
    EXPECT_TRUE (top[0].enabled);
    const auto bank1 = menuEntries (*menuEntries (*top[1].subMenu)[1].subMenu);
    EXPECT_FALSE (bank1[5].enabled);
    EXPECT_TRUE (bank1[6].enabled);

    // Item 0 neither sends nor asks anything.
    ASSERT_TRUE (pick (0));
    EXPECT_TRUE (takeQueue().empty());
    EXPECT_TRUE (ui->questions.empty());
}

TEST_F (MenuActionsTest, SendCompleteKitDataDropsPendingEditsAndSendsTenVariationsThenTheRecord)
{
    storeKit (2, "Sendme", { { 0, 9 } });
    storeKickTune (9, 40);
    selectKit (2);

    // A pending edit of 41 over the stored 40; sending the kit drops it, as the tune afterwards
    // shows.
    editor->kickEdited.setTune (41);
    editor->kickStrip.hasPendingChanges = true;

    editor->showPopupMenuKit();
    ASSERT_TRUE (pick (1));

    std::vector<std::vector<std::uint8_t>> expected;
    // The ten slot variations in slot order, then the kit record last.
    for (int slot = 0; slot < 10; ++slot)
        expected.push_back (variationMessage (slotVariation (kit (2), slot)));
    expected.push_back (kitRecord (kit (2)));

    EXPECT_EQ (bytesOf (takeQueue()), expected);
    EXPECT_EQ (editor->kickEdited.getTune(), 40);
    EXPECT_FALSE (editor->kickStrip.hasPendingChanges || editor->kickStrip.checkDirty());
    EXPECT_TRUE (ui->questions.empty());
}

TEST_F (MenuActionsTest, FactoryKitSendsNothing)
{
    selectKit (768);
    // Item 1 is the send; on a factory kit it queues nothing.
    editor->kitMenuItemChosen (1);
    EXPECT_TRUE (takeQueue().empty());
}

TEST_F (MenuActionsTest, CopyingAKitOntoItsOwnNumberSendsOnlyTheRecord)
{
    storeKit (5, "Groove");
    selectKit (5);
    const auto fileBefore = dataFileText();

    editor->showPopupMenuKit();
    // 100 + 517 copies kit 5 onto kit 517, which has the same number 5 and so shares its user
    // variations: only the record needs sending.
    ASSERT_TRUE (pick (100 + 512 + 5));
    expectQuestion ("Are you sure?", { "Yes", "Cancel" });
    ASSERT_TRUE (answer (1));

    auto& target = kit (512 + 5);
    EXPECT_EQ (target.name, "Groove");
    EXPECT_FALSE (target.isDirty());
    EXPECT_EQ (target.tree.getProperty (kits::propIDs::name).toString(), "Groove");
    // Every slot now points at variation 5, the target's own number.
    for (auto number : target.variationNumbers)
        EXPECT_EQ (number, 5);

    EXPECT_EQ (bytesOf (takeQueue()), std::vector<std::vector<std::uint8_t>> { kitRecord (target) });
    // The copy is saved to the data file, not only held in the tree.
    EXPECT_NE (dataFileText(), fileBefore);
    EXPECT_TRUE (dataFileText().contains ("Groove"));
    // The current kit stays the source; the copy does not switch to the target.
    EXPECT_EQ (editor->currentKit, &kit (5));
}

TEST_F (MenuActionsTest, CopyingAFactoryKitOverwritesAndSendsTheTenUserVariationsOfTheTargetNumber)
{
    selectKit (768 + 3);
    const auto& source = kit (768 + 3);

    // Copying factory kit 771 onto kit 268 writes its ten slot values into user variation 12 of
    // each voice, saves them and sends them before the record.
    editor->kitMenuItemChosen (100 + 256 + 12);
    ASSERT_TRUE (answer (1));

    auto& target = kit (256 + 12);
    std::vector<std::vector<std::uint8_t>> expected;
    for (int slot = 0; slot < 10; ++slot)
    {
        const auto& from = slotVariation (source, slot);
        auto& to = user (slot, 12);
        EXPECT_EQ (to.dirtyBits, 0u);
        for (int p = 0; p < to.getParameterCount(); ++p)
            EXPECT_EQ (to.getStoredValue (p), from.getParameter (p)) << slot << " #" << p;
        expected.push_back (variationMessage (to));
    }
    expected.push_back (kitRecord (target));

    EXPECT_EQ (target.name, source.name);
    EXPECT_EQ (bytesOf (takeQueue()), expected);

    // Kit 12 of the other banks selects the same user variations.
    EXPECT_EQ (&slotVariation (kit (12), 0), &user (0, 12));
    EXPECT_EQ (&slotVariation (kit (512 + 12), 0), &user (0, 12));
}

TEST_F (MenuActionsTest, CopiedSlotsPointAtTheTargetNumberWithTheSourceValues)
{
    // User kick variation 3 holds tune 77 and kit 0's slot 0 selects it; copying onto kit 9 puts
    // 77 into user variation 9 and points slot 0 there.
    storeKickTune (3, 77);
    storeKit (0, "Source", { { 0, 3 } });
    selectKit (0);

    editor->kitMenuItemChosen (100 + 9);
    ASSERT_TRUE (answer (1));

    EXPECT_EQ (user (0, 9).getStoredValue (instruments::Kick::tune), 77);
    EXPECT_EQ (kit (9).variationNumbers[0], 9);
    // The slot's tree property holds the new number too, as text.
    EXPECT_EQ (kit (9).tree.getProperty (kits::slotPropIDs()[0]).toString(), "9");

    const auto sent = bytesOf (takeQueue());
    ASSERT_EQ (sent.size(), 11u); // slots 1 to 9 select variation 0 and so copy too
    EXPECT_EQ (sent[0], variationMessage (user (0, 9)));
    EXPECT_EQ (sent[10], kitRecord (kit (9)));
}

TEST_F (MenuActionsTest, CopyQuestionAnsweredOtherwiseOrAfterTheTargetBecameCurrentChangesNothing)
{
    // The first request is cancelled; the second is confirmed only after kit 40 has become
    // current, so it must be ignored too.
    selectKit (1);
    const auto treeBefore = editor->dataTree.toXmlString();
    const auto fileBefore = dataFileText();

    editor->kitMenuItemChosen (100 + 40);
    ASSERT_TRUE (answer (0));

    editor->kitMenuItemChosen (100 + 40);
    selectKit (40);
    ASSERT_TRUE (answer (1));

    EXPECT_EQ (editor->dataTree.toXmlString(), treeBefore);
    EXPECT_EQ (dataFileText(), fileBefore);
    EXPECT_TRUE (takeQueue().empty());
}

TEST_F (MenuActionsTest, FolderItemsOpenTheFoldersMakingOnlyTheExportOnes)
{
    selectKit (0);
    const auto appData = global::getAppDataDir();

    // Item 5 opens the application data folder, 7 the kits folder and 6 the instruments folder;
    // the last two are made first when missing.
    editor->kitMenuItemChosen (5);
    ASSERT_EQ (ui->openedFolders.size(), 1u);
    EXPECT_EQ (ui->openedFolders[0], appData);

    ASSERT_FALSE (juce::File (editor->kitsDir).exists());
    editor->kitMenuItemChosen (7);
    editor->kitMenuItemChosen (6);
    ASSERT_EQ (ui->openedFolders.size(), 3u);
    EXPECT_EQ (ui->openedFolders[1], juce::File (editor->kitsDir));
    EXPECT_EQ (ui->openedFolders[2], juce::File (editor->instrumentsDir));
    EXPECT_TRUE (juce::File (editor->kitsDir).isDirectory());
    EXPECT_TRUE (juce::File (editor->instrumentsDir).isDirectory());

    // A missing application data folder is neither made nor opened.
    ASSERT_TRUE (appData.deleteRecursively());
    editor->kitMenuItemChosen (5);
    EXPECT_EQ (ui->openedFolders.size(), 3u);
    EXPECT_FALSE (appData.exists());
}

TEST_F (MenuActionsTest, VariationMenuCopiesTheStripsEditedValuesOverAnotherUserVariation)
{
    // User kick variation 0 stores tune 10, while the strip shows it edited to 99 with a pending
    // change.
    storeKickTune (0, 10);
    selectKit (0);
    editor->kickEdited.setTune (99);
    editor->kickStrip.hasPendingChanges = true;

    editor->showPopupMenuInstr (&editor->kickStrip);
    ASSERT_EQ (ui->menus.size(), 1u);
    // In the copy submenu the strip's own variation 0 is disabled and 7 is enabled; item 107 picks
    // variation 7.
    const auto copyEntries = menuEntries (*menuEntries (ui->menus[0])[2].subMenu);
    EXPECT_FALSE (copyEntries[0].enabled);
    EXPECT_TRUE (copyEntries[7].enabled);

    ASSERT_TRUE (pick (107));
    expectQuestion ("Instrument variation 7 will be overwritten with the current parameters. Are you sure ?", { "Yes", "Cancel" });
    ASSERT_TRUE (answer (1));

    auto& target = user (0, 7);
    // The target gets the edited 99, saved and clean, and only its message is sent.
    EXPECT_EQ (target.getStoredValue (instruments::Kick::tune), 99);
    EXPECT_EQ (target.dirtyBits, 0u);
    EXPECT_EQ (bytesOf (takeQueue()), std::vector<std::vector<std::uint8_t>> { variationMessage (target) });
    EXPECT_TRUE (dataFileText().isNotEmpty());

    // The strip keeps showing its own variation with its pending edit.
    EXPECT_EQ (editor->kickEdited.variation, 0);
    EXPECT_TRUE (editor->kickEdited.isDirty());
    EXPECT_TRUE (editor->kickStrip.hasPendingChanges);
    EXPECT_EQ (user (0, 0).getStoredValue (instruments::Kick::tune), 10);
}

TEST_F (MenuActionsTest, FactoryStripCopiesOntoTheUserVariationWithItsNumber)
{
    selectKit (768);
    // The number the factory kit's snare slot shows; its user variation with the same number is
    // the copy target.
    const int shown = kit (768).variationNumbers[1];
    const auto& factory = *editor->romVariations[1][(size_t) shown];

    editor->showPopupMenuInstr (&editor->snareStrip);
    const auto top = menuEntries (ui->menus[0]);
    EXPECT_FALSE (top[0].enabled);
    // Entry 0 is disabled for a factory strip, while the copy entry for the shown number is
    // enabled.
    EXPECT_TRUE (menuEntries (*top[2].subMenu)[(size_t) shown].enabled);

    ASSERT_TRUE (pick (100 + shown));
    ASSERT_TRUE (answer (1));

    const auto& target = user (1, shown);
    for (int p = 0; p < target.getParameterCount(); ++p)
        EXPECT_EQ (target.getStoredValue (p), factory.getParameter (p)) << p;
}

TEST_F (MenuActionsTest, CopyingOntoTheVariationTheStripShowsOrCancellingChangesNothing)
{
    selectKit (0);
    editor->kickEdited.setTune ((std::uint8_t) (editor->kickEdited.getTune() + 1));
    const auto treeBefore = editor->dataTree.toXmlString();

    // Copying onto the variation the strip already shows is confirmed yet changes nothing; the
    // second copy is cancelled.
    editor->copyCurrentInstrTo (&editor->kickEdited, &user (0, 0));
    ASSERT_TRUE (answer (1));
    editor->copyCurrentInstrTo (&editor->kickEdited, &user (0, 4));
    ASSERT_TRUE (answer (0));

    EXPECT_EQ (editor->dataTree.toXmlString(), treeBefore);
    EXPECT_TRUE (takeQueue().empty());
}

TEST_F (MenuActionsTest, ImportWithPendingChangesAsksAndCancelKeepsEverything)
{
    selectKit (0);
    editor->kickEdited.setTune ((std::uint8_t) (editor->kickEdited.getTune() + 1));
    editor->kickStrip.hasPendingChanges = true;

    // Item 1 imports; with a pending edit it first asks whether to save.
    editor->variationMenuItemChosen (&editor->kickStrip, 1);
    expectQuestion ("Instrument has pending changes. Save?", { "Yes", "No", "Cancel" });
    // With three buttons the Cancel answer is 0; no file is requested and the edit stays pending.
    ASSERT_TRUE (answer (0));

    EXPECT_TRUE (ui->fileRequests.empty());
    EXPECT_TRUE (editor->kickStrip.hasPendingChanges);
    EXPECT_TRUE (editor->kickEdited.isDirty());
}
} // namespace
