/*
 * Covers storing and reverting a single strip or a whole kit on a user kit, and the SysEx kit
 * record that sendKit queues. Edits go through turn(), which does by hand what a knob move does:
 * set the value quietly, send it, then save it to the data model. Each test then checks the
 * working copy and stored variations, the dirty and button states, and the queued messages. It
 * also checks whether the library file was written, comparing it with the tree's own XML.
 */
#include "support/EditorFixture.h"

#include "model/Constants.h"

// Storing a strip or a kit into the library file, reverting them, and the kit
// record that carries a kit to the machine.

namespace
{
using Bytes = std::vector<std::vector<int>>;

class StoringReverting : public testSupport::EditorOnAUserKit
{
protected:
    void turn (CustomSlider& knob, double value)
    {
        // dontSendNotification keeps listeners out. The explicit send and save below are then the
        // only effects, and each turn queues exactly one message.
        knob.setValue (value, juce::dontSendNotification);
        editor->sysExSendLowerRamData (&knob, false);
        knob.saveValueToDataModel();
    }

    juce::String fileText() const { return editor->dataFile.loadFileAsString(); }

    // What the library file must hold: the tree in the framework's default XML format.
    juce::String expectedFileText() const { return editor->dataTree.createXml()->toString(); }

    // Builds the expected kit record for kit 5: the fixed header, then eight name characters each
    // split into high and low seven-bit bytes ('K' = 75 gives 0, 75). Next come the kick's
    // variation, nine further slots all at variation 5, and the 0xF7 end byte.
    static std::vector<int> kitRecordOfKit5 (std::initializer_list<int> nameCodes, int kickVariation)
    {
        std::vector<int> bytes { 0xF0, 0x31, 0x3F, 0x56, 0x00, 0x00, 0x5F };
        for (auto code : nameCodes)
            bytes.insert (bytes.end(), { code >> 7, code & 0x7F });
        bytes.insert (bytes.end(), { 0, kickVariation });
        for (int slot = 1; slot < 10; ++slot)
            bytes.insert (bytes.end(), { 0, 5 });
        bytes.push_back (0xF7);
        return bytes;
    }
};
} // namespace

TEST_F (StoringReverting, SavingAStripStoresItIntoTheVariationItShowsAndWritesTheFile)
{
    turn (editor->snareTuneSlider, 123);
    ASSERT_TRUE (editor->checkInstrumentsDirty());

    editor->saveInstrument (editor->snareStrip, true);

    // The snare is index 1 in userVariations and the strip shows variation 5, so the stored tune
    // lands there.
    EXPECT_EQ ((int) editor->userVariations[1][5]->tree.getProperty (instruments::propIDs::tune), 123);
    EXPECT_EQ (editor->userVariations[1][5]->getParameter (instruments::Snare::tune), 123);
    EXPECT_FALSE (editor->snareEdited.isDirty());
    EXPECT_FALSE (editor->snareStrip.hasPendingChanges);
    EXPECT_FALSE (editor->snareStrip.btnSave.isEnabled());
    EXPECT_FALSE (editor->btnKitUndo.isEnabled());
    EXPECT_EQ (fileText(), expectedFileText());
    EXPECT_TRUE (fileText().contains ("tune=\"123\""));
    EXPECT_EQ (editor->sysExQueue.size(), 1u); // the edit's own message; storing sends nothing
}

TEST_F (StoringReverting, TheKitRecordCarriesNameAndNumbersWithoutDroppingTheKitsSelection)
{
    editor->setKit (editor->kitList[5].get()); // queues the kit's own selection
    editor->kickStrip.variationBox.setSelectedItemIndex (9, juce::dontSendNotification);

    // sendKit(false) queues the record but stores nothing, so the kit stays dirty and the file
    // stays empty.
    editor->sendKit (false);

    // "Kit 0/5": seven characters and one space.
    const auto record = kitRecordOfKit5 ({ 'K', 'i', 't', ' ', '0', '/', '5', ' ' }, 9);
    EXPECT_EQ (queued(), (Bytes { { 0xB0, 32, 0 }, { 0xC0, 5 }, record }));
    EXPECT_TRUE (editor->currentKit->isDirty (0));
    EXPECT_EQ (editor->dataFile.getSize(), 0);
}

TEST_F (StoringReverting, StoringTheKitStoresPendingStripsAndKitAndWritesTheFileOnce)
{
    turn (editor->kickDecaySlider, 99);
    editor->kitNameEditor.setText ("Bells", false);
    // Clears the edit's own message so only what sendKit(true) queues is compared.
    clearQueue();

    editor->sendKit (true);

    // The name is padded with spaces to eight characters, and storing queues no kit selection.
    EXPECT_EQ (queued(), (Bytes { kitRecordOfKit5 ({ 'B', 'e', 'l', 'l', 's', ' ', ' ', ' ' }, 5) }));
    EXPECT_FALSE (editor->currentKit->isDirty());
    EXPECT_EQ (editor->currentKit->tree.getProperty (kits::propIDs::name).toString(), "Bells");
    // Storing the kit also stores the kick strip's pending decay into its variation 5.
    EXPECT_EQ ((int) editor->userVariations[0][5]->tree.getProperty (instruments::propIDs::decay), 99);
    EXPECT_FALSE (editor->checkInstrumentsDirty());
    EXPECT_FALSE (editor->kitSaveButton.getToggleState());
    EXPECT_FALSE (editor->btnKitUndo.isEnabled());
    EXPECT_EQ (fileText(), expectedFileText());
    EXPECT_TRUE (fileText().contains ("name=\"Bells\""));
}

TEST_F (StoringReverting, RevertingOnlyAStripResendsItsStoredValuesAndWritesNothing)
{
    const auto stored = editor->snareEdited.getTune();
    // Picks a value that surely differs from the stored one, so the strip really becomes dirty.
    turn (editor->snareTuneSlider, stored == 10 ? 11 : 10);
    clearQueue();

    editor->undoKit();

    EXPECT_EQ (editor->snareEdited.getTune(), stored);
    EXPECT_EQ (editor->snareTuneSlider.getValue(), (double) stored);
    EXPECT_FALSE (editor->checkInstrumentsDirty());
    const auto q = queued();
    ASSERT_EQ (q.size(), 1u);
    EXPECT_EQ (q[0].size(), 20u); // the snare's variation message
    // Bytes 5 and 6 join as high and low seven bits, and the result must equal 0x0900 + 30.
    EXPECT_EQ ((q[0][5] << 7) | q[0][6], 0x0900 + 5 * 6);
    // Reverting a strip alone writes no file.
    EXPECT_EQ (editor->dataFile.getSize(), 0);
}

TEST_F (StoringReverting, RevertingTheKitRestoresNameAndVariationsQueuesItsRecordAndWritesTheFile)
{
    editor->kickStrip.variationBox.setSelectedItemIndex (9, juce::dontSendNotification);
    // Loads variation 9 into the kick strip, so the kit has a changed variation as well as a
    // changed name.
    editor->updateInstrumentStrip (editor->userVariations[0][9].get(), false);
    editor->kitNameEditor.setText ("Other", false);
    editor->sendKit (false);
    clearQueue();

    editor->undoKit();

    EXPECT_EQ (editor->currentKit->name, "Kit 0/5");
    EXPECT_EQ (editor->kitNameEditor.getText(), "Kit 0/5");
    EXPECT_EQ (editor->currentKit->variationNumbers[0], 5);
    EXPECT_EQ (editor->kickStrip.variationBox.lastSelectedIndex, 5);
    EXPECT_FALSE (editor->currentKit->isDirty());
    EXPECT_EQ (queued(), (Bytes { kitRecordOfKit5 ({ 'K', 'i', 't', ' ', '0', '/', '5', ' ' }, 5) }));
    // Unlike a strip revert, reverting the kit writes the file.
    EXPECT_EQ (fileText(), expectedFileText());
}

TEST_F (StoringReverting, AFailedWriteIsReportedWithThePathAndNothingClaimsItStored)
{
    // A plain file stands where a folder should be, so no path beneath it can be written and the
    // save must fail.
    auto blocker = editor->dataFile.getSiblingFile ("not-a-folder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    editor->dataModel.dataFile = blocker.getChildFile ("Pelmoro_Data.xml");

    turn (editor->snareTuneSlider, 77);
    editor->sendKit (true);

    ASSERT_EQ (ui->messages.size(), 1u);
    EXPECT_EQ (ui->messages[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (ui->messages[0].title, "Error");
    EXPECT_TRUE (ui->messages[0].text.contains (editor->dataFile.getFullPathName()));
    // The error must not claim that anything was stored.
    EXPECT_FALSE (ui->messages[0].text.containsIgnoreCase ("stored"));
    EXPECT_FALSE (editor->saveToFile());
    blocker.deleteFile();
}
