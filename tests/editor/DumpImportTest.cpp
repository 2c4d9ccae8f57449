/*
 * Imports sysex dump files into the editor's user library, either through the kit menu's
 * confirmation and file chooser or directly through readDumpFile and importDump. A separate
 * scratch DataModel supplies variation values that makeFullDump exports into a Dump. After an
 * import, the editor's stored values, kit names and slot numbers are compared with those sources,
 * and the factory variations and kits from 768 up must stay as they were. A failing import must
 * leave the data tree, the data file and the machine queue untouched, which expectNothingChanged
 * checks.
 */
#include "midi/DeviceMessages.h"

#include "support/MenuEditorFixture.h"
#include "../model/DumpFixture.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using dumpFixture::Dump;

// These messages are compared as whole strings, so any change in wording fails the tests.
const juce::String lengthError ("Dump file length is incorrect, it must be 65478 bytes (firmware version 1.15)... import aborted.");
const juce::String headerError ("No valid header found in dump file... import aborted.");
const juce::String overwriteQuestion ("All current instruments and kit data will be overwritten. Are you sure ?");

class DumpImportTest : public MenuEditorFixture
{
protected:
    void SetUp() override
    {
        MenuEditorFixture::SetUp();
        folder = testSupport::temporaryHome().getNonexistentChildFile ("dumps", "", false);
        folder.createDirectory();
        // The scratch model has its own file in the test folder, so filling its variations never
        // touches the editor's library.
        scratch = std::make_unique<DataModel> (folder.getChildFile ("scratch.xml"));
    }

    void TearDown() override
    {
        scratch.reset();
        folder.deleteRecursively();
        MenuEditorFixture::TearDown();
    }

    // The range and step of the control that shows a parameter.
    struct Grid
    {
        int minimum = 0, maximum = 255, step = 1;
    };

    // Looks through the editor's voice controls for the one showing this voice and parameter. A
    // toggle gives 0 to 1. A slider without jump values gives its own range, with an interval
    // below 1 raised to 1. Jump knobs, other components and a missing control all fall through to
    // the whole byte, 0 to 255.
    Grid gridOf (int voice, int param)
    {
        const auto strips = editor->voiceStrips();
        for (const auto& info : editor->getVoiceControls())
        {
            if (info.voiceStrip != strips[(size_t) voice] || info.paramIndex != param)
                continue;
            if (info.kind == MainComponent::VoiceControlInfo::Kind::toggle)
                return { 0, 1, 1 };
            if (auto* knob = dynamic_cast<CustomSlider*> (info.component); knob != nullptr && knob->getJumpValues().empty())
                return { (int) knob->getMinimum(), (int) knob->getMaximum(), juce::jmax (1, (int) knob->getInterval()) };
        }
        return {};
    }

    // Every variation gets values of its own that its controls can show;
    // kit k is named "Dump" + k and selects (k * 7 + s) & 0xFF in slot s.
    Dump makeFullDump()
    {
        Dump dump;
        for (int voice = 0; voice < 10; ++voice)
        {
            for (int i = 0; i < 256; ++i)
            {
                auto& source = *scratch->userVariations[(size_t) voice][(size_t) i];
                for (int p = 0; p < source.getParameterCount(); ++p)
                {
                    const auto grid = gridOf (voice, p);
                    // Number of values on the grid: 0 to 127 in steps of 1 gives 128.
                    const int count = (grid.maximum - grid.minimum) / grid.step + 1;
                    // Picks a value on the grid that varies with the variation and the parameter.
                    // Voice 2, variation 3, parameter 1 on a 0 to 127 grid gives (39 + 7 + 2) %
                    // 128 = 48, so the import has nothing to clamp or round.
                    source.setParameter (p, (std::uint8_t) (grid.minimum + ((i * 13 + p * 7 + voice) % count) * grid.step));
                }
                std::vector<std::uint8_t> block;
                // The record is the scratch variation's own sysex export, placed in the dump at
                // this voice and variation.
                source.exportDataToSysex (&block);
                dump.setRecord (voice, i, block);
            }
        }

        for (int k = 0; k < 768; ++k)
        {
            std::array<std::uint8_t, 10> numbers {};
            for (int s = 0; s < 10; ++s)
                numbers[(size_t) s] = (std::uint8_t) ((k * 7 + s) & 0xFF);
            dump.setKit (k, Dump::name (("Dump" + juce::String (k)).toRawUTF8()), numbers);
        }
        return dump;
    }

    // Names are padded with blanks to eight characters, so "Dump767" expects one trailing space.
    static juce::String expectedKitName (int k) { return ("Dump" + juce::String (k)).paddedRight (' ', 8); }

    juce::File write (const Dump& dump, const juce::String& name = "full.syx")
    {
        auto file = folder.getChildFile (name);
        // EXPECT rather than ASSERT because this helper returns a value; the file is returned even
        // if writing failed.
        EXPECT_TRUE (dump.writeTo (file));
        return file;
    }

    juce::File writeBytes (const std::vector<std::uint8_t>& bytes, const juce::String& name)
    {
        auto file = folder.getChildFile (name);
        EXPECT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
        return file;
    }

    // The import from the kit menu up to the file chooser.
    void startImportFromMenu()
    {
        editor->showPopupMenuKit();
        // Menu item 4 starts the import. Answer 1 is OK, after which exactly one file request must
        // be open.
        ASSERT_TRUE (pick (4));
        ASSERT_EQ (ui->questions.size(), 1u);
        EXPECT_EQ (ui->questions[0].title, "Confirmation");
        EXPECT_EQ (ui->questions[0].message, overwriteQuestion);
        EXPECT_EQ (ui->questions[0].buttons, juce::StringArray ({ "OK", "Cancel" }));
        ASSERT_TRUE (answer (1));
        ASSERT_EQ (ui->fileRequests.size(), 1u);
    }

    // The whole data tree as XML, so a change anywhere in the library shows in the comparison.
    juce::String libraryState() { return editor->dataTree.toXmlString(); }

    juce::MemoryBlock dataFileBytes()
    {
        juce::MemoryBlock block;
        editor->dataFile.loadFileAsData (block);
        return block;
    }

    void expectNothingChanged (const juce::String& treeBefore, const juce::MemoryBlock& fileBefore)
    {
        EXPECT_EQ (libraryState(), treeBefore);
        // Compared as text: JUCE compares two empty blocks through memcmp on
        // null pointers, which UBSan rightly reports.
        EXPECT_EQ (dataFileBytes().toString(), fileBefore.toString());
        // takeQueue drains what was queued for the machine; after a failed import it must hold
        // nothing.
        EXPECT_TRUE (takeQueue().empty());
    }

    juce::File folder;
    std::unique_ptr<DataModel> scratch;
};

TEST_F (DumpImportTest, FullDumpReplacesTheUserLibraryWritesItAndSelectsKitZero)
{
    // Starting from kit 300 shows that the import moves the selection to kit 0.
    selectKit (300);
    const auto file = write (makeFullDump());

    juce::String factoryBefore;
    // Factory variations and kits from 768 on are captured as XML to show the import leaves them
    // alone.
    for (const auto& list : editor->romVariations)
        for (const auto& v : list)
            factoryBefore << v->tree.toXmlString();
    for (size_t k = 768; k < editor->kitList.size(); ++k)
        factoryBefore << editor->kitList[k]->tree.toXmlString();

    startImportFromMenu();
    const auto& request = ui->fileRequests[0];
    EXPECT_FALSE (request.save);
    EXPECT_EQ (request.title, "Select dump file");
    EXPECT_EQ (request.pattern, "*.syx");
    ASSERT_TRUE (choose (file));

    for (size_t voice = 0; voice < 10; ++voice)
    {
        for (size_t i = 0; i < 256; ++i)
        {
            const auto& expected = *scratch->userVariations[voice][i];
            const auto& actual = *editor->userVariations[voice][i];
            // Imported variations are stored, not pending: they have no dirty bits, and their
            // stored values equal the scratch parameters they were exported from.
            ASSERT_EQ (actual.dirtyBits, 0u);
            for (int p = 0; p < actual.getParameterCount(); ++p)
                ASSERT_EQ (actual.getStoredValue (p), expected.getParameter (p)) << voice << "/" << i << " #" << p;
        }
    }

    for (int k = 0; k < 768; ++k)
    {
        ASSERT_EQ (kit (k).name, expectedKitName (k));
        ASSERT_FALSE (kit (k).isDirty());
        for (size_t s = 0; s < 10; ++s)
            ASSERT_EQ (kit (k).variationNumbers[s], (k * 7 + (int) s) & 0xFF);
    }

    juce::String factoryAfter;
    for (const auto& list : editor->romVariations)
        for (const auto& v : list)
            factoryAfter << v->tree.toXmlString();
    for (size_t k = 768; k < editor->kitList.size(); ++k)
        factoryAfter << editor->kitList[k]->tree.toXmlString();
    EXPECT_EQ (factoryAfter, factoryBefore);

    // The data file holds the import.
    DataModel reread (editor->dataFile);
    reread.loadDataFile();
    EXPECT_EQ (reread.kitList[767]->name, expectedKitName (767));
    EXPECT_EQ (reread.userVariations[9][255]->getStoredValue (0), scratch->userVariations[9][255]->getParameter (0));

    EXPECT_EQ (editor->currentKit, &kit (0));
    EXPECT_EQ (ui->questions.size(), 1u); // the overwrite question alone
    ASSERT_EQ (ui->messages.size(), 1u);
    EXPECT_EQ (ui->messages[0].icon, juce::MessageBoxIconType::InfoIcon);
    EXPECT_EQ (ui->messages[0].title, "Import sysex dump file");
    EXPECT_EQ (ui->messages[0].text, "Done!");

    // Only the kit selection goes to the machine.
    const auto selection = deviceMessages::makeKitSelection (0, 0);
    // No variation or kit data is sent, only the bank select and program change for kit 0.
    EXPECT_EQ (bytesOf (takeQueue()), bytesOf ({ selection.bankSelect, selection.programChange }));
}

TEST_F (DumpImportTest, WrongLengthOrHeaderShowsTheErrorAndChangesNothing)
{
    selectKit (0);
    const auto good = makeFullDump();
    const auto treeBefore = libraryState();
    const auto fileBefore = dataFileBytes();

    auto shorter = good.bytes;
    // A file one byte short and a file one byte long are both rejected with the length message.
    shorter.pop_back();
    auto longer = good.bytes;
    longer.push_back (0xF7);
    auto otherHeader = good.bytes;
    otherHeader[3] = 0x57;

    struct Case
    {
        std::vector<std::uint8_t> bytes;
        juce::String error;
    };
    for (const auto& c : { Case { shorter, lengthError }, Case { longer, lengthError }, Case { otherHeader, headerError } })
    {
        // Clears the recorded UI so that each case must produce exactly one message of its own.
        forgetUi();
        EXPECT_FALSE (editor->readDumpFile (writeBytes (c.bytes, "bad.syx")));

        ASSERT_EQ (ui->messages.size(), 1u);
        EXPECT_EQ (ui->messages[0].icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (ui->messages[0].title, "Error");
        EXPECT_EQ (ui->messages[0].text, c.error);
        expectNothingChanged (treeBefore, fileBefore);
    }
}

TEST_F (DumpImportTest, EmptyFileMissingFileCancelledChooserAndCancelledQuestionDoNothing)
{
    selectKit (0);
    const auto treeBefore = libraryState();
    const auto fileBefore = dataFileBytes();

    // An empty file and a missing file both fail without any message.
    EXPECT_FALSE (editor->readDumpFile (writeBytes ({}, "empty.syx")));
    EXPECT_FALSE (editor->readDumpFile (folder.getChildFile ("missing.syx")));
    EXPECT_TRUE (ui->messages.empty());
    expectNothingChanged (treeBefore, fileBefore);

    startImportFromMenu();
    // An empty file from the chooser stands for a cancelled chooser.
    ASSERT_TRUE (choose (juce::File()));
    EXPECT_TRUE (ui->messages.empty());
    expectNothingChanged (treeBefore, fileBefore);

    forgetUi();
    editor->showPopupMenuKit();
    ASSERT_TRUE (pick (4));
    // Answer 0 cancels the overwrite question, so no chooser opens.
    ASSERT_TRUE (answer (0));
    EXPECT_TRUE (ui->fileRequests.empty());
    expectNothingChanged (treeBefore, fileBefore);
}

TEST_F (DumpImportTest, PendingEditsAreDroppedAfterTheConfirmationAndDoneComesAlone)
{
    selectKit (3);
    const auto file = write (makeFullDump());

    // A pending kick edit and a pending rename.
    editor->kickEdited.setTune ((std::uint8_t) (editor->kickEdited.getTune() + 1));
    // The pending state is set by hand and the queue drained, so the import has pending edits to
    // drop.
    editor->kickStrip.hasPendingChanges = true;
    editor->kitNameEditor.setText ("Pending", true);
    kit (3).name = "Pending";
    kit (3).dirtyBits |= 1u << kits::nameDirtyBit;
    takeQueue();

    startImportFromMenu();
    ASSERT_TRUE (choose (file));

    // Dropping the pending edits asks nothing more, and Done is the only message shown.
    EXPECT_EQ (ui->questions.size(), 1u); // the overwrite question alone
    ASSERT_EQ (ui->messages.size(), 1u);
    EXPECT_EQ (ui->messages[0].text, "Done!");

    EXPECT_EQ (editor->currentKit, &kit (0));
    for (auto* strip : editor->voiceStrips())
        EXPECT_FALSE (strip->hasPendingChanges || strip->checkDirty()) << strip->getTitle();
    EXPECT_FALSE (kit (0).isDirty());
    // Kit 3's pending rename gives way to the name from the dump.
    EXPECT_EQ (kit (3).name, expectedKitName (3));

    // The strips show kit 0's imported variations.
    const auto& kick = *editor->userVariations[0][kit (0).variationNumbers[0]];
    EXPECT_EQ ((int) editor->kickTuneSlider.getValue(), kick.getStoredValue (instruments::Kick::tune));
    EXPECT_EQ (editor->kitNameEditor.getText(), expectedKitName (0));
}

TEST_F (DumpImportTest, FirstRunPathAsksOnlyWhenSomethingIsPending)
{
    selectKit (0);
    // With nothing pending, importDump goes straight to the chooser. Once a kit name is dirty, it
    // asks the overwrite question first, and only OK opens the chooser.
    editor->importDump();
    EXPECT_TRUE (ui->questions.empty());
    ASSERT_EQ (ui->fileRequests.size(), 1u);

    forgetUi();
    kit (0).name = "Renamed";
    kit (0).dirtyBits |= 1u << kits::nameDirtyBit;
    editor->importDump();
    ASSERT_EQ (ui->questions.size(), 1u);
    EXPECT_EQ (ui->questions[0].message, overwriteQuestion);
    EXPECT_TRUE (ui->fileRequests.empty());
    ASSERT_TRUE (answer (1));
    EXPECT_EQ (ui->fileRequests.size(), 1u);
}

TEST_F (DumpImportTest, ValuesOutsideTheControlsRangesAreClamped)
{
    selectKit (0);
    auto dump = makeFullDump();

    // Hi-hat variation 0: both decays (positions 3 and 6) at 255.
    auto* hiHat = dump.record (4, 0);
    // These bytes are written straight into the dump records, bypassing the controls, so the
    // import receives values past the controls' maxima. Each value ends at the top of its
    // control's range.
    hiHat[6] = 1, hiHat[7] = 127;
    hiHat[12] = 1, hiHat[13] = 127;
    // LFO variation 5: destinations pair (position 4) with LFO 1 on 15, LFO 2 on 7.
    auto* lfos = dump.record (9, 5);
    lfos[8] = 0, lfos[9] = 0x7F;

    ASSERT_TRUE (editor->readDumpFile (write (dump)));

    const auto& h = *editor->userVariations[4][0];
    EXPECT_EQ (h.getStoredValue (instruments::HiHat::chDecay), 250);
    EXPECT_EQ (h.getStoredValue (instruments::HiHat::ohDecay), 250);
    const auto& l = *editor->userVariations[9][5];
    EXPECT_EQ (l.getStoredValue (instruments::LFOs::lfo1Destination), 9);
    EXPECT_EQ (l.getStoredValue (instruments::LFOs::lfo2Destination), 3);
}

// Each name byte is the character of that code, a control code a blank:
// 0xE9 is "é", and the data file holds and reads back the name as it came.
TEST_F (DumpImportTest, KitNamesKeepEveryCharacterTheDataFileCanHold)
{
    selectKit (0);
    auto dump = makeFullDump();
    dump.setKit (0, { 'A', 0x01, 'B', 0x1B, 0x7F, 0xE9, '&', 0 }, {});
    const auto expected = "A B " + juce::String::charToString (0x7F) + juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")) + "& ";

    ASSERT_TRUE (editor->readDumpFile (write (dump)));
    EXPECT_EQ (kit (0).name, expected);

    // A strict parse of the written file reads the name back.
    const auto xml = juce::XmlDocument::parse (editor->dataFile);
    ASSERT_NE (xml, nullptr);
    const auto* kitsNode = xml->getChildByName (dataNodeIDs::kits);
    ASSERT_NE (kitsNode, nullptr);
    EXPECT_EQ (kitsNode->getChildElement (0)->getStringAttribute (kits::propIDs::name), expected);

    DataModel next (editor->dataFile);
    // Reading the file into a new model gives no warnings and returns the same name.
    EXPECT_TRUE (next.loadDataFile().warnings.empty());
    EXPECT_EQ (next.kitList[0]->name, expected);
}
} // namespace
