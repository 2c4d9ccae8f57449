#include "editor/JuceEditorUi.h"

#include "../support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

namespace
{
TEST (FolderOpening, PathIsItsOwnArgumentOfXdgOpen)
{
    const juce::File folder ("/tmp/it's a \"folder\" $(touch x) `y`");
    EXPECT_EQ (JuceEditorUi::folderOpenCommand (folder), juce::StringArray (juce::String ("xdg-open"), folder.getFullPathName()));
}

// A file of /proc as it reads now; empty where its process has gone (a
// read then fails with ESRCH, which a stream would throw for).
std::string procText (const std::filesystem::path& path)
{
    std::string text;
    if (auto* file = std::fopen (path.c_str(), "r"))
    {
        char buffer[512];
        for (size_t read; (read = std::fread (buffer, 1, sizeof (buffer), file)) > 0;)
            text.append (buffer, read);
        std::fclose (file);
    }
    return text;
}

// The processes whose parent is this one, running or ended but unreaped, as
// "pid (name) state", so that a failure shows which one is left.
juce::StringArray childProcesses()
{
    // Processes of other programs come and go while /proc is read; a scan
    // that a vanished entry broke off is made again rather than trusted.
    for (;;)
    {
        juce::StringArray children;
        std::error_code error;
        std::filesystem::directory_iterator it ("/proc", error), end;

        for (; ! error && it != end; it.increment (error))
        {
            const auto name = it->path().filename().string();
            if (name.find_first_not_of ("0123456789") != std::string::npos)
                continue;

            // "pid (name) state ppid ...": the name may hold blanks and brackets.
            const juce::String stat (procText (it->path() / "stat"));
            const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), false);
            if (fields.size() > 2 && fields[1].getIntValue() == (int) getpid())
                children.add (stat.upToLastOccurrenceOf (")", true, false) + " " + fields[0]);
        }

        if (! error)
            return children;
    }
}

// The child processes started since `before` was taken. Another part of
// the process may have left one of its own behind earlier (the framework
// gives up on a slow gsettings after 200 ms and never collects it), which is
// none of the folder opener's doing.
juce::StringArray childProcessesSince (const juce::StringArray& before)
{
    const auto pidOf = [] (const juce::String& child) { return child.upToFirstOccurrenceOf (" ", false, false); };
    juce::StringArray started;
    for (const auto& child : childProcesses())
        if (std::none_of (before.begin(), before.end(), [&] (const auto& old) { return pidOf (old) == pidOf (child); }))
            started.add (child);
    return started;
}

// Puts a stand-in xdg-open first on PATH for the test's lifetime: it writes
// the argument it was given next to itself and ends at once, with the given
// exit code. Without one, PATH holds only an empty folder: no xdg-open at all.
class StandInXdgOpen
{
public:
    explicit StandInXdgOpen (std::optional<int> exitCode = 0)
    {
        folder.getFile().createDirectory();
        if (! exitCode.has_value())
        {
            setenv ("PATH", folder.getFile().getFullPathName().toRawUTF8(), 1);
            return;
        }

        const auto script = folder.getFile().getChildFile ("xdg-open");
        const std::string text = "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\nexit "
                                 + std::to_string (*exitCode) + "\n";
        script.replaceWithData (text.data(), text.size()); // JUCE's text writer would end lines with CR LF
        script.setExecutePermission (true);
        setenv ("PATH", (folder.getFile().getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    }

    ~StandInXdgOpen() { setenv ("PATH", oldPath.toRawUTF8(), 1); }

    juce::File openedRecord() const { return folder.getFile().getChildFile ("opened"); }

private:
    juce::TemporaryFile folder;
    juce::String oldPath { juce::SystemStats::getEnvironmentVariable ("PATH", {}) };
};

// The program's own boxes, recorded instead of shown.
class RecordingJuceEditorUi : public JuceEditorUi
{
public:
    void inform (juce::MessageBoxIconType, const juce::String& title, const juce::String& message) override
    {
        told.add (title + ": " + message);
    }

    juce::StringArray told;
};

// Where no file browser opens the folder (no xdg-open, or it fails) the user
// learns where the folder is; where one does, nothing is said.
TEST (FolderOpening, AFolderNoBrowserOpensIsShownByItsPath)
{
    const juce::File folder ("/tmp/Pelmoro folder to show");
    struct Case
    {
        const char* what;
        std::optional<int> exitCode;
        bool told;
    };
    const Case cases[] { { "opened", 0, false }, { "xdg-open fails", 3, true }, { "no xdg-open", std::nullopt, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StandInXdgOpen standIn (c.exitCode);
        RecordingJuceEditorUi ui;
        const auto before = childProcesses();
        ui.openFolder (folder);

        ASSERT_TRUE (testSupport::pumpMessagesUntil ([&] { return childProcessesSince (before).isEmpty(); }, 5000))
            << childProcessesSince (before).joinIntoString (", ");
        testSupport::pumpMessagesFor (400); // the opener's end is noticed on a timer
        if (c.told)
            EXPECT_EQ (ui.told, juce::StringArray ("Folder: " + JuceEditorUi::folderNotOpenedMessage (folder)));
        else
            EXPECT_TRUE (ui.told.isEmpty()) << ui.told.joinIntoString ("\n");
    }
    EXPECT_TRUE (JuceEditorUi::folderNotOpenedMessage (folder).endsWith ("\n/tmp/Pelmoro folder to show"));
}

TEST (FolderOpening, OpenerGetsThePathAndLeavesNoZombieOnceEnded)
{
    StandInXdgOpen standIn;
    const juce::File folder ("/tmp/a folder; with $(odd) characters");
    const auto before = childProcesses();

    {
        JuceEditorUi ui;
        ui.openFolder (folder);

        // Once the opener has done its work it must be collected, not left
        // behind as a zombie until the program ends.
        EXPECT_TRUE (testSupport::pumpMessagesUntil ([&] { return standIn.openedRecord().existsAsFile() && childProcessesSince (before).isEmpty(); },
                                                     5000))
            << childProcessesSince (before).joinIntoString (", ");
        EXPECT_EQ (standIn.openedRecord().loadFileAsString(), folder.getFullPathName());
    }
    EXPECT_EQ (childProcessesSince (before), juce::StringArray());
}
} // namespace
