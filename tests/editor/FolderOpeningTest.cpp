#include "editor/JuceEditorUi.h"

#include "../support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
TEST (FolderOpening, PathIsItsOwnArgumentOfXdgOpen)
{
    const juce::File folder ("/tmp/it's a \"folder\" $(touch x) `y`");
    EXPECT_EQ (JuceEditorUi::folderOpenCommand (folder), juce::StringArray (juce::String ("xdg-open"), folder.getFullPathName()));
}

// The processes whose parent is this one, running or ended but unreaped.
int childProcesses()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator ("/proc"))
    {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of ("0123456789") != std::string::npos)
            continue;

        // "pid (name) state ppid ...": the name may hold blanks and brackets.
        std::ifstream statFile (entry.path() / "stat");
        const std::string stat ((std::istreambuf_iterator<char> (statFile)), std::istreambuf_iterator<char>());
        const auto fields = juce::StringArray::fromTokens (juce::String (stat).fromLastOccurrenceOf (")", false, false).trim(), false);
        if (fields.size() > 2 && fields[1].getIntValue() == (int) getpid())
            ++count;
    }
    return count;
}

// Puts a stand-in xdg-open first on PATH for the test's lifetime: it writes
// the argument it was given next to itself and ends at once.
class StandInXdgOpen
{
public:
    StandInXdgOpen()
    {
        folder.getFile().createDirectory();
        const auto script = folder.getFile().getChildFile ("xdg-open");
        const std::string text = "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n";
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

TEST (FolderOpening, OpenerGetsThePathAndLeavesNoZombieOnceEnded)
{
    StandInXdgOpen standIn;
    const juce::File folder ("/tmp/a folder; with $(odd) characters");

    {
        JuceEditorUi ui;
        ui.openFolder (folder);

        // Once the opener has done its work it must be collected, not left
        // behind as a zombie until the program ends.
        EXPECT_TRUE (testSupport::pumpMessagesUntil ([&] { return standIn.openedRecord().existsAsFile() && childProcesses() == 0; },
                                                     5000));
        EXPECT_EQ (standIn.openedRecord().loadFileAsString(), folder.getFullPathName());
    }
    EXPECT_EQ (childProcesses(), 0);
}
} // namespace
