#include "support/EditorFixture.h"

#include "TestSupport.h"
#include "model/InstrumentFile.h"

#include <functional>

// An export over an existing file: the chooser asks about the file the user
// picked, so a name typed without the extension, whose file with the
// extension exists, is asked about by the editor before anything is written.

namespace
{
struct ExportKind
{
    const char* label;
    std::function<void (MainComponent&)> start;
    juce::String extension;
};

// The three exports, with the extension each gives a typed name.
std::vector<ExportKind> exportKinds (MainComponent& editor)
{
    auto* snare = editor.voiceStrips()[1]->editedInstrument;
    return {
        { "kit", [] (MainComponent& e) { e.exportKit(); }, ".pelmkit" },
        { "instrument", [snare] (MainComponent& e) { e.exportInstrument (snare); }, instrumentFile::extensionFor (*snare) },
        { "patch names", [] (MainComponent& e) { e.exportOthers (MainComponent::ExportOthersType::proToolsMidnam); }, ".midnam" },
    };
}

const juce::String oldBytes { "earlier export, kept unless replaced" };

class ExportOverwrite : public testSupport::EditorOnAUserKit
{
protected:
    void SetUp() override
    {
        EditorOnAUserKit::SetUp();

        folder = testSupport::temporaryHome().getChildFile ("exports");
        emptyFolder();
    }

    void emptyFolder()
    {
        folder.deleteRecursively();
        folder.createDirectory();
    }

    void TearDown() override { folder.deleteRecursively(); }

    // The file an earlier export left, named "X" and the extension.
    juce::File existing (const ExportKind& kind) const
    {
        auto file = folder.getChildFile ("X" + kind.extension);
        file.replaceWithText (oldBytes, false, false, nullptr);
        return file;
    }

    // Starts the export and answers its chooser with file.
    void exportTo (const ExportKind& kind, const juce::File& file)
    {
        kind.start (*editor);
        ASSERT_EQ (ui->waitingFileRequests(), 1u) << kind.label;
        ASSERT_TRUE (ui->fileRequests.back().save) << kind.label;
        ASSERT_TRUE (ui->answerFile (file)) << kind.label;
    }

    bool replaced (const juce::File& file) const
    {
        const auto text = file.loadFileAsString();
        return text != oldBytes && text.startsWith ("<?xml");
    }

    juce::File folder;
};
} // namespace

TEST_F (ExportOverwrite, ATypedNameWithoutTheExtensionAsksBeforeReplacingTheFileWithIt)
{
    for (const auto& kind : exportKinds (*editor))
    {
        for (const int answer : { 0, 1 })
        {
            emptyFolder();
            const auto target = existing (kind);
            ui->questions.clear();

            exportTo (kind, folder.getChildFile ("X"));
            ASSERT_EQ (ui->questions.size(), 1u) << kind.label;
            const auto& question = ui->questions.back();
            EXPECT_EQ (question.title, "File already exists") << kind.label;
            EXPECT_EQ (question.message, "X" + kind.extension + " already exists. Do you want to replace it?") << kind.label;
            EXPECT_EQ (question.buttons, juce::StringArray ({ "Yes", "No" })) << kind.label;
            EXPECT_EQ (question.icon, juce::MessageBoxIconType::WarningIcon) << kind.label;
            EXPECT_EQ (target.loadFileAsString(), oldBytes) << kind.label << ": nothing is written before the answer";

            ASSERT_TRUE (ui->answerQuestion (answer));
            if (answer == 1)
                EXPECT_TRUE (replaced (target)) << kind.label << ", Yes";
            else
                EXPECT_EQ (target.loadFileAsString(), oldBytes) << kind.label << ", No";

            EXPECT_FALSE (folder.getChildFile ("X").exists()) << kind.label;
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << kind.label;
        }
    }

    for (const auto& message : ui->messages)
        EXPECT_NE (message.title, "Error") << message.text;
}

// The chooser itself asked about a file picked by its full name, and no
// question is due where nothing would be replaced.
TEST_F (ExportOverwrite, NoFurtherQuestionForAFilePickedByItsFullNameOrAFreshName)
{
    for (const auto& kind : exportKinds (*editor))
    {
        const auto target = existing (kind);
        exportTo (kind, target);
        EXPECT_TRUE (replaced (target)) << kind.label;

        const auto typedName = folder.getChildFile ("Fresh");
        exportTo (kind, typedName);
        EXPECT_TRUE (typedName.withFileExtension (kind.extension).existsAsFile()) << kind.label;

        // A name in other case is the full name all the same.
        const auto otherCase = folder.getChildFile ("X" + kind.extension.toUpperCase());
        exportTo (kind, otherCase);
        EXPECT_FALSE (folder.getChildFile ("X" + kind.extension.toUpperCase() + kind.extension).exists()) << kind.label;
    }

    EXPECT_TRUE (ui->questions.empty());
    for (const auto& message : ui->messages)
        EXPECT_NE (message.title, "Error") << message.text;
}

// The question is not modal: the editor may be gone when it is answered.
TEST_F (ExportOverwrite, AnAnswerAfterTheEditorIsGoneWritesNothing)
{
    for (const auto& kind : exportKinds (*editor))
    {
        existing (kind);
        exportTo (kind, folder.getChildFile ("X"));
    }
    ASSERT_EQ (ui->waitingQuestions(), 3u);

    std::vector<std::function<void (int)>> answers;
    while (auto answer = ui->takeWaitingQuestion())
        answers.push_back (std::move (answer));
    editor.reset();

    for (auto& answer : answers)
        answer (1);

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
        EXPECT_EQ (file.loadFileAsString(), oldBytes) << file.getFileName();
}
