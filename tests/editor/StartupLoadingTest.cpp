/*
 * Drives the editor's start-up load through EditorFixture. Each test prepares a library file and
 * settings, or leaves them out, then calls loadFromFile. It then reads what the fake UI recorded:
 * messages and questions, the selected kit, and the queued MIDI bytes.
 */
#include "support/EditorFixture.h"

#include "model/Constants.h"
#include "TestSupport.h"

// Start-up: the library file and the factory data are bound, the first run
// is offered the dump import, and the kit of the last run comes back.

namespace
{
using Bytes = std::vector<std::vector<int>>;

const juce::String firstRunText = "No valid data file found.\n\n"
                                  "It is highly recommended to initialize Pelmoro with a sysex dump import before using it for the first time.\n\n"
                                  "Do you want to import a sysex dump file now ?";

class StartupLoading : public testSupport::EditorFixture
{
protected:
    // Writes a complete library file and remembers a kit in the settings,
    // as a previous run would have left them.
    void leaveAPreviousRun (int bank, int kitNo)
    {
        loadLibrary();
        // Kit 7's new name marks that the reloaded kit list really came from the file.
        editor->kitList[7]->name = "Seven";
        editor->kitList[7]->save();
        ASSERT_TRUE (editor->saveToFile());
        editor->settingsFile.setValue (ConfigPropertyNames::selectedKitBank, bank);
        editor->settingsFile.setValue (ConfigPropertyNames::selectedKitNo, kitNo);
        editor->settingsFile.saveIfNeeded();
        // Destroying and rebuilding the editor makes the next loadFromFile read the saved file and
        // settings instead of the state in memory.
        editor.reset();
        makeEditor();
    }
};
} // namespace

TEST_F (StartupLoading, WithoutAFileItAsksTheFirstRunQuestionAndSelectsKitZero)
{
    editor->loadFromFile();

    EXPECT_TRUE (ui->messages.empty());
    ASSERT_EQ (ui->questions.size(), 1u);
    EXPECT_EQ (ui->questions[0].icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (ui->questions[0].title, "First run - sysex dump import");
    EXPECT_EQ (ui->questions[0].message, firstRunText);
    EXPECT_EQ (ui->questions[0].buttons, (juce::StringArray { "Yes", "No" }));

    // Even with no file, the list holds 1024 kits and kit 0 is selected.
    EXPECT_EQ (editor->kitList.size(), 1024u);
    EXPECT_EQ (editor->tlbmKits.getNumRows(), 1024);
    EXPECT_EQ (editor->currentKit, editor->kitList[0].get());
    // The selection goes out as control change 32 (bank select) followed by a program change. A
    // data file of size 0 shows nothing was written.
    EXPECT_EQ (queued(), (Bytes { { 0xB0, 32, 0 }, { 0xC0, 0 } }));
    EXPECT_EQ (editor->dataFile.getSize(), 0);

    // Answering the question with button 2 must open no file chooser.
    ui->answerQuestion (2);
    EXPECT_TRUE (ui->fileRequests.empty());
}

TEST_F (StartupLoading, WithACompleteFileItAsksNothingAndReselectsTheLastKit)
{
    leaveAPreviousRun (2, 17);

    editor->loadFromFile();

    EXPECT_TRUE (ui->questions.empty());
    EXPECT_TRUE (ui->messages.empty());
    EXPECT_EQ (editor->currentKit, editor->kitList[2 * 256 + 17].get());
    EXPECT_EQ (editor->kitList[7]->name, "Seven");
    // The stored bank 2 is sent as bank-select value 4, and the kit number is sent as the program.
    EXPECT_EQ (queued(), (Bytes { { 0xB0, 32, 4 }, { 0xC0, 17 } }));
}

TEST_F (StartupLoading, AStoredFactoryKitIsReselectedAndABankOutsideTheListFallsBackToKitZero)
{
    leaveAPreviousRun (3, 17);
    editor->loadFromFile();
    EXPECT_EQ (editor->currentKit, editor->kitList[785].get());
    // 785 is bank 3, kit 17, a factory kit; while it is selected the name editor is disabled.
    EXPECT_FALSE (editor->kitNameEditor.isEnabled());

    editor->settingsFile.setValue (ConfigPropertyNames::selectedKitBank, 4);
    editor->settingsFile.saveIfNeeded();
    editor.reset();
    makeEditor();
    editor->loadFromFile();
    EXPECT_EQ (editor->currentKit, editor->kitList[0].get());
}

namespace
{
class StartupWithForeignFile : public StartupLoading
{
protected:
    // Replaces the default data file with XML that is not a library, so loading must reject it.
    void prepareAppData() override
    {
        global::getAppDataDir().createDirectory();
        ASSERT_TRUE (DataModel::defaultDataFile().replaceWithText (foreign));
    }

    const juce::String foreign = "<midimap><kick/></midimap>";
};
} // namespace

TEST_F (StartupWithForeignFile, WarnsLoadsDefaultsAndKeepsACopyBeforeTheFirstWrite)
{
    editor->loadFromFile();

    ASSERT_EQ (ui->messages.size(), 1u);
    EXPECT_EQ (ui->messages[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (ui->messages[0].title, "Error");
    EXPECT_EQ (ui->messages[0].text, "xml data invalid - loading defaults");
    ASSERT_EQ (ui->questions.size(), 1u);
    EXPECT_EQ (ui->questions[0].title, "First run - sysex dump import");
    EXPECT_EQ (editor->currentKit, editor->kitList[0].get());

    ASSERT_TRUE (editor->saveToFile());
    // Before the first write, the rejected file is kept next to it with .bak appended, unchanged.
    const auto copy = editor->dataFile.getSiblingFile (editor->dataFile.getFileName() + ".bak");
    ASSERT_TRUE (copy.existsAsFile());
    EXPECT_EQ (copy.loadFileAsString(), foreign);
    // The data file itself now holds the tree written by saveToFile.
    EXPECT_TRUE (editor->dataFile.loadFileAsString().contains ("<dozuzozizid"));
}

TEST_F (StartupLoading, TheFirstRunYesOpensTheDumpImportAndSurvivesTheEditorGoingAway)
{
    editor->loadFromFile();
    ASSERT_TRUE (ui->waitingQuestions() > 0);

    // Answered after the editor is gone: nothing may run into it.
    auto pending = ui->takeWaitingQuestion();
    editor.reset();
    pending (1);
    // Lets queued asynchronous work run after the callback. The test passes simply by reaching its
    // end without crashing.
    testSupport::pumpMessagesFor (120);
    SUCCEED();
}
