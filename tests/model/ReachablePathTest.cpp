#include "model/ReachablePath.h"
#include "model/Utf8.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>

// A path shown in a message is the one the user knows, in text the message
// can hold: never the opened folder's /proc/self/fd name, and each byte
// that is not UTF-8 shown as U+FFFD.

namespace
{
const std::string replacement = "\xEF\xBF\xBD";

// A file by its path's bytes, as the system gives a HOME that is not UTF-8.
juce::File fileOfBytes (const std::string& bytes)
{
    return juce::File (juce::String (juce::CharPointer_UTF8 (bytes.c_str())));
}

struct ShownCase
{
    const char* name;
    std::function<juce::File()> file;
    bool reachedThroughFolder;
    std::string shown;
};
} // namespace

TEST (ReachablePathShownName, NamesThePathTheUserKnowsInWellFormedText)
{
    const auto base = testSupport::temporaryHome().getChildFile ("shown-name").getFullPathName().toStdString();
    const auto latin1Folder = base + "/caf\xe9";
    ASSERT_EQ (::mkdir (base.c_str(), 0755), 0);
    ASSERT_EQ (::mkdir (latin1Folder.c_str(), 0755), 0);

    const ShownCase cases[] {
        { "utf8PathAsItIs", [] { return juce::File (juce::CharPointer_UTF8 ("/home/Caf\xC3\xA9 \xE2\x84\xA2/Pelmoro.conf")); },
          false, "/home/Caf\xC3\xA9 \xE2\x84\xA2/Pelmoro.conf" },
        { "latin1Byte", [] { return fileOfBytes ("/home/caf\xe9/Pelmoro.conf"); },
          false, "/home/caf" + replacement + "/Pelmoro.conf" },
        { "eachIllFormedByteOnItsOwn", [] { return fileOfBytes ("/x\xff\xfe/\xE2\x84/y"); },
          false, "/x" + replacement + replacement + "/" + replacement + replacement + "/y" },
        { "fileReachedThroughItsFolder", [&] { return reachablePath::of (fileOfBytes (latin1Folder + "/Pelmoro.conf")); },
          true, base + "/caf" + replacement + "/Pelmoro.conf" },
        { "theOpenedFolderItself", [&] { return reachablePath::of (fileOfBytes (latin1Folder + "/Pelmoro.conf")).getParentDirectory(); },
          true, base + "/caf" + replacement },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = c.file();
        ASSERT_EQ (file.getFullPathName().startsWith ("/proc/self/fd/"), c.reachedThroughFolder) << file.getFullPathName();

        const auto shown = reachablePath::shownName (file).toStdString();
        EXPECT_EQ (shown, c.shown);
        EXPECT_TRUE (utf8::isWellFormed (shown.data(), shown.size()));
    }

    ::rmdir (latin1Folder.c_str());
    ::rmdir (base.c_str());
}
