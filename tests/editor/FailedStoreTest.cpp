#include "support/EditorFixture.h"

#include <sys/stat.h>

// "Yes" to a "Save?" question whose store cannot be written: the "Error" box,
// and nothing that would replace the edits (quitting, another kit, another
// variation) happens. The user stays where they were with the edits pending.

namespace
{
class FailedStore : public testSupport::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        loadLibrary();
        editor->setKit (editor->kitList[5].get());
        ASSERT_TRUE (editor->saveToFile());
        tick (2);
        sent.clear();
        storedFile = bytesOfDataFile();
    }

    void TearDown() override
    {
        ::chmod (editor->dataFile.getFullPathName().toRawUTF8(), 0644);
        EditorFixture::TearDown();
    }

    // Read-only, as a user makes it: the store is refused (root included).
    void makeLibraryReadOnly() { ASSERT_EQ (::chmod (editor->dataFile.getFullPathName().toRawUTF8(), 0444), 0); }
    void makeLibraryWritable() { ASSERT_EQ (::chmod (editor->dataFile.getFullPathName().toRawUTF8(), 0644), 0); }

    juce::MemoryBlock bytesOfDataFile() const
    {
        juce::MemoryBlock bytes;
        editor->dataFile.loadFileAsData (bytes);
        return bytes;
    }

    void makeSnarePending (int tune = 77)
    {
        editor->snareTuneSlider.setValue (tune, juce::sendNotificationSync);
        ASSERT_TRUE (editor->snareStrip.hasPendingChanges);
    }

    void renameKit()
    {
        editor->kitNameEditor.setText ("Renamed", false);
        editor->textEditorTextChanged (editor->kitNameEditor);
        ASSERT_TRUE (editor->currentKit->isDirty());
    }

    // Everything as it was before "Yes": the edits pending on screen and in
    // the working copies, nothing of them stored, the file as it was.
    void expectStillPending (int tune = 77)
    {
        EXPECT_EQ (editor->currentKit, editor->kitList[5].get());
        EXPECT_TRUE (editor->snareStrip.hasPendingChanges);
        EXPECT_TRUE (editor->snareStrip.btnSave.isEnabled());
        EXPECT_TRUE (editor->checkInstrumentsDirty());
        EXPECT_EQ (editor->snareTuneSlider.getValue(), (double) tune);
        EXPECT_EQ (editor->snareEdited.getTune(), tune);
        EXPECT_NE ((int) editor->userVariations[1][5]->tree.getProperty (instruments::propIDs::tune), tune);
        EXPECT_NE (editor->userVariations[1][5]->getParameter (0), tune);
        EXPECT_EQ (editor->snareStrip.variationBox.getSelectedItemIndex(), 5);
        EXPECT_EQ (editor->currentKit->name, "Renamed");
        EXPECT_TRUE (editor->currentKit->isDirty());
        EXPECT_FALSE (editor->currentKit->tree.getProperty (kits::propIDs::name).toString() == "Renamed");
        EXPECT_EQ (bytesOfDataFile(), storedFile);
        ASSERT_FALSE (ui->messages.empty());
        EXPECT_EQ (ui->messages.back().title, "Error");
        EXPECT_TRUE (ui->messages.back().text.contains (editor->dataFile.getFullPathName()));
        EXPECT_TRUE (ui->messages.back().text.contains ("read-only"));
    }

    juce::MemoryBlock storedFile;
    int quits = 0;
};
} // namespace

TEST_F (FailedStore, CloseYesStaysOpenWithTheEditsPendingThenQuitsOnceTheStoreWorks)
{
    makeSnarePending();
    renameKit();
    makeLibraryReadOnly();

    editor->askToQuit ([this] { ++quits; });
    ASSERT_TRUE (ui->answerQuestion (1));
    tick (5);

    EXPECT_EQ (quits, 0);
    expectStillPending();

    // The same question again; now the store works and the program quits.
    makeLibraryWritable();
    editor->askToQuit ([this] { ++quits; });
    ASSERT_TRUE (ui->answerQuestion (1));
    tick (5);
    EXPECT_EQ (quits, 1);
    EXPECT_TRUE (editor->dataFile.loadFileAsString().contains ("Renamed"));
    EXPECT_FALSE (editor->checkInstrumentsDirty());
}

TEST_F (FailedStore, KitSwitchYesStaysOnTheKitWithTheEditsPending)
{
    makeSnarePending();
    renameKit();
    makeLibraryReadOnly();

    editor->setKit (editor->kitList[300].get());
    ASSERT_TRUE (ui->answerQuestion (1));

    expectStillPending();
    EXPECT_EQ (editor->kitBankSlider.getValue(), 0.0);
    EXPECT_EQ (editor->kitNoSlider.getValue(), 5.0);
    EXPECT_EQ (editor->tlbKits.getSelectedRow(), 5);
    EXPECT_EQ (editor->settingsFile.getIntValue (ConfigPropertyNames::selectedKitNo), 5);

    makeLibraryWritable();
    editor->setKit (editor->kitList[300].get());
    ASSERT_TRUE (ui->answerQuestion (1));
    EXPECT_EQ (editor->currentKit, editor->kitList[300].get());
    EXPECT_EQ ((int) editor->userVariations[1][5]->tree.getProperty (instruments::propIDs::tune), 77);
}

TEST_F (FailedStore, VariationChangeYesKeepsTheVariationWithTheEditsPending)
{
    makeSnarePending();
    renameKit();
    makeLibraryReadOnly();

    editor->snareStrip.variationBox.setSelectedItemIndex (9, juce::dontSendNotification);
    editor->comboBoxChanged (&editor->snareStrip.variationBox);
    ASSERT_TRUE (ui->answerQuestion (1));

    expectStillPending();
    EXPECT_EQ (editor->snareEdited.variation, 5);
    EXPECT_EQ (editor->snareStrip.variationBox.lastSelectedIndex, 5);
}

// A plain Save that failed leaves stored changes only in memory: closing
// asks, rather than quitting without them.
TEST_F (FailedStore, AFailedSaveMakesTheCloseQuestionAskAgain)
{
    makeLibraryReadOnly();
    makeSnarePending();
    editor->saveInstrument (editor->snareStrip, true);
    ASSERT_FALSE (editor->checkInstrumentsDirty());
    EXPECT_EQ (bytesOfDataFile(), storedFile);
    ASSERT_EQ (ui->messages.size(), 1u) << ui->messages.back().text;

    editor->askToQuit ([this] { ++quits; });
    ASSERT_EQ (ui->questions.size(), 1u);
    EXPECT_EQ (quits, 0);

    makeLibraryWritable();
    ASSERT_TRUE (ui->answerQuestion (1));
    tick (5);
    EXPECT_EQ (quits, 1);
    EXPECT_TRUE (editor->dataFile.loadFileAsString().contains ("tune=\"77\""));
}
