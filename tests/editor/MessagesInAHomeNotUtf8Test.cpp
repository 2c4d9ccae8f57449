/*
 * Each case function sets up one failure in the data folder of a HOME whose path is not UTF-8,
 * then returns the message the code gives for it. On a set-up failure it instead returns a
 * sentence saying what could not be set up, which then fails the fragment checks. The test
 * recreates the data folder empty before each case. It then looks in the returned text for each
 * expected fragment, with <folder> replaced by the shown path, and checks that no /proc/self path
 * appears.
 */
#include "support/EditorInFreshHome.h"

#include "app/LibraryLock.h"
#include "editor/JuceEditorUi.h"
#include "editor/SettingsFile.h"
#include "midi/MidiControl.h"
#include "model/AppDataDir.h"
#include "model/DataModel.h"
#include "model/ReachablePath.h"
#include "ScopedHome.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

// In a HOME whose path is not UTF-8 the data folder is worked on through an
// opened folder (/proc/self/fd/N/...); every message that names a file in it
// names the path the user knows instead, its Latin-1 byte shown as U+FFFD.

namespace
{
// Where the data folder is named in a message: "<folder>" stands for its path
// as the user knows it.
struct MessageCase
{
    // Used with SCOPED_TRACE to name the case in failures.
    const char* name;
    // Builds the situation in the given folder and returns the message text, or a set-up problem.
    std::function<juce::String (const juce::File& dataFolder)> message;
    // Fragments that must all appear in the message, each with "<folder>" in place of the shown
    // folder path.
    std::vector<std::string> namedAs;
};

// The editor's map read-only in the data folder, and an edit from the
// mapping menu that its write refused; what went wrong, or nothing.
juce::String refuseAMapEdit (testSupport::EditorInFreshHome& home, const juce::File& dataFolder)
{
    // The map file is written and then made read-only, so the editor's later save of it is
    // refused.
    const auto mapFile = dataFolder.getChildFile ("Pelmoro_Midimap.xml");
    if (! mapFile.replaceWithText ("<midimap/>") || ::chmod (mapFile.getFullPathName().toRawUTF8(), 0444) != 0)
        return "the map file could not be made read-only";

    auto& editor = *home.editor;
    {
        // The map is swapped while holding midiLock, the same lock the editor's MIDI code is
        // guarded by.
        const juce::ScopedLock lock (editor.midiLock);
        editor.midiControl = std::make_unique<MidiControl> (mapFile);
    }
    editor.setMidiLearnMode (true);
    // A right press in learn mode opens the slider's mapping menu, and item 12 is then answered;
    // the edit it makes has to be saved to the read-only map.
    editor.handlePress (&editor.snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    home.ui->answerMenu (12);
    return {};
}

juce::String midiMapNotSaved (const juce::File& dataFolder)
{
    testSupport::EditorInFreshHome home;
    if (const auto problem = refuseAMapEdit (home, dataFolder); problem.isNotEmpty())
        return problem;

    // The last box is the one that the refused write gave.
    return home.ui->messages.empty() ? juce::String ("nothing was told") : home.ui->messages.back().text;
}

juce::String midiMapNotSavedAtQuit (const juce::File& dataFolder)
{
    testSupport::EditorInFreshHome home;
    if (const auto problem = refuseAMapEdit (home, dataFolder); problem.isNotEmpty())
        return problem;

    // Closing with the unsaved map asks a question, and its text names the map file.
    home.editor->askToQuit ([] {});
    return home.ui->questions.empty() ? juce::String ("nothing was asked") : home.ui->questions.back().message;
}

juce::String dataFileNotRead (const juce::File& dataFolder)
{
    // A folder at the data file's name cannot be read as the data file, so loading warns.
    if (! dataFolder.getChildFile ("Pelmoro_Data.xml").createDirectory())
        return "no folder could be put at the data file's name";

    DataModel model;
    const auto result = model.loadFromFile();
    return result.warnings.empty() ? juce::String ("nothing was told") : result.warnings.front().text;
}

juce::String midiMapCopyKept (const juce::File& dataFolder)
{
    // Unfinished XML makes MidiControl keep a copy of the map beside it and say so in readNotice.
    if (! dataFolder.getChildFile ("Pelmoro_Midimap.xml").replaceWithText ("<midimap"))
        return "the map file could not be written";

    return MidiControl().readNotice;
}

juce::String settingsCopyKept (const juce::File& dataFolder)
{
    // Text that is not a settings document makes SettingsFile keep a copy and leave a notice.
    if (! dataFolder.getChildFile ("Pelmoro.conf").replaceWithText ("not a settings document"))
        return "the settings file could not be written";

    return SettingsFile().takeNotice();
}

juce::String libraryNotLocked (const juce::File& dataFolder)
{
    // A file in the folder's place: no folder to lock.
    if (! dataFolder.deleteRecursively() || ! dataFolder.replaceWithText ("not a folder"))
        return "no file could be put at the folder's name";

    return LibraryLock (dataFolder).getNotProtectedMessage();
}

juce::String folderNotOpened (const juce::File& dataFolder)
{
    // asNamed turns the working path into the path as the user knows it before the message is
    // built.
    return JuceEditorUi::folderNotOpenedMessage (reachablePath::asNamed (dataFolder));
}

std::string replaced (std::string text, const std::string& placeholder, const std::string& by)
{
    // The next search starts after the inserted text, so a replacement that contains the
    // placeholder is not expanded again; e.g. replacing "<folder>" in "<folder>/a" gives one copy
    // of the path.
    for (auto at = text.find (placeholder); at != std::string::npos; at = text.find (placeholder, at + by.size()))
        text.replace (at, placeholder.size(), by);
    return text;
}
} // namespace

TEST (MessagesInAHomeNotUtf8, NameTheFolderTheUserKnows)
{
    const auto base = testSupport::temporaryHome().getFullPathName().toStdString();
    // The last byte of this folder name is not valid UTF-8, so the path cannot be passed on as
    // UTF-8.
    const auto home = base + "/messages-caf\xe9";
    // The single quotes keep the space in the folder name within one shell argument.
    ASSERT_EQ (std::system (("mkdir -p '" + home + "/.config/Application Support'").c_str()), 0);
    // The shown folder has U+FFFD's UTF-8 bytes where the home path had the invalid byte.
    const auto shownFolder = base + "/messages-caf\xEF\xBF\xBD/.config/Application Support/Pelmoro";

    const MessageCase cases[] {
        { "midiMapNotSaved", midiMapNotSaved, { "cannot be saved to <folder>/Pelmoro_Midimap.xml. The file is read-only." } },
        { "midiMapNotSavedAtQuit", midiMapNotSavedAtQuit, { "cannot be saved to <folder>/Pelmoro_Midimap.xml. The file is read-only." } },
        { "midiMapCopyKept", midiMapCopyKept, { "The MIDI map file \"<folder>/Pelmoro_Midimap.xml\"", "kept as \"<folder>/Pelmoro_Midimap.xml.bak\"" } },
        { "dataFileNotRead", dataFileNotRead, { "\n<folder>/Pelmoro_Data.xml\n" } },
        { "settingsCopyKept", settingsCopyKept, { "The settings file \"<folder>/Pelmoro.conf\"", "kept as \"<folder>/Pelmoro.conf.bak\"" } },
        { "libraryNotLocked", libraryNotLocked, { "\n<folder>\n" } },
        { "folderNotOpened", folderNotOpened, { "It is here:\n\n<folder>" } },
    };

    {
        testSupport::ScopedHome scoped (home);
        const auto dataFolder = global::getAppDataDir();
        // This holds only if the data folder is really worked on through an opened folder;
        // otherwise the test would prove nothing.
        ASSERT_TRUE (dataFolder.getFullPathName().startsWith ("/proc/self/fd/")) << "reached through an opened folder";

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            // Each case starts from an empty data folder, whatever the previous case left.
            ASSERT_TRUE (dataFolder.deleteRecursively() && dataFolder.createDirectory());

            const auto message = c.message (dataFolder).toStdString();
            for (const auto& part : c.namedAs)
                EXPECT_NE (message.find (replaced (part, "<folder>", shownFolder)), std::string::npos)
                    << "\"" << replaced (part, "<folder>", shownFolder) << "\" in:\n" << message;
            // The working path must never show in a message.
            EXPECT_EQ (message.find ("/proc/self/"), std::string::npos) << message;
        }

        dataFolder.deleteRecursively();
    }

    // The shell removes the home, since it is named by bytes that are not UTF-8.
    ASSERT_EQ (std::system (("rm -rf '" + home + "'").c_str()), 0);
}
