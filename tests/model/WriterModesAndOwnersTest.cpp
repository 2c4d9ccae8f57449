// What the writer leaves on the file besides its bytes: a new file gets what
// the umask allows, a replaced file keeps its mode, and, where the process
// may set them, its owner and group.

#include "model/AtomicFile.h"

#include "FileSystemSupport.h"
#include "ScratchFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using testSupport::modeOf;

// Sets the process's umask for a scope.
class ScopedUmask
{
public:
    explicit ScopedUmask (mode_t mask) : previous (::umask (mask)) {}
    ~ScopedUmask() { ::umask (previous); }

private:
    mode_t previous;
};

class WriterModes : public testSupport::ScratchFolderTest
{
protected:
    WriterModes() : ScratchFolderTest ("writer-modes") {}
};

struct Owner
{
    uid_t user = 0;
    gid_t group = 0;
};

Owner ownerOf (const juce::File& file)
{
    struct stat info {};
    ::stat (file.getFullPathName().toRawUTF8(), &info);
    return { info.st_uid, info.st_gid };
}
} // namespace

TEST_F (WriterModes, ANewFileFollowsTheUmaskAndAReplacedFileKeepsItsMode)
{
    struct Case
    {
        mode_t umask;
        int existingMode; // -1: no file yet
        int expectedMode;
    };

    const Case cases[] {
        { 077, -1, 0600 }, { 022, -1, 0644 }, { 027, -1, 0640 }, { 002, -1, 0664 },
        { 077, 0600, 0600 }, { 077, 0640, 0640 }, { 077, 0664, 0664 },
        { 022, 0600, 0600 }, { 022, 0640, 0640 }, { 022, 0664, 0664 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "umask " << std::oct << c.umask << ", file " << c.existingMode);
        const auto target = folder.getChildFile ("Pelmoro_Data.xml");
        target.deleteFile();

        if (c.existingMode >= 0)
        {
            ASSERT_TRUE (target.replaceWithText ("old"));
            ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), (mode_t) c.existingMode), 0);
        }

        {
            ScopedUmask mask (c.umask);
            ASSERT_TRUE (atomicFile::write (target, juce::String ("new")));
        }

        EXPECT_EQ (modeOf (target), c.expectedMode);
        EXPECT_EQ (target.loadFileAsString(), "new");
    }
}

// A copy of a file gets exactly that file's mode, whatever the umask.
TEST_F (WriterModes, ANewFileWrittenWithAModeHasExactlyThatMode)
{
    for (const int mode : { 0600, 0640, 0644, 0400 })
    {
        SCOPED_TRACE (mode);
        const auto copy = folder.getChildFile ("Pelmoro_Data.xml.bak");
        copy.deleteFile();

        {
            ScopedUmask mask (077);
            ASSERT_TRUE (atomicFile::writeNew (copy, "copy", 4, mode));
        }

        EXPECT_EQ (modeOf (copy), mode);
        ::chmod (copy.getFullPathName().toRawUTF8(), 0600);
    }
}

// A store run as root leaves the user's file the user's, so the user's own
// next store still works. Needs root to give the file away.
TEST (WriterOwners, AStoreAsRootKeepsTheOwnerAndThatUserCanStoreAgain)
{
    if (! testSupport::runningAsRoot())
        GTEST_SKIP() << "giving a file to another user needs root";

    // A folder of that user's, where that user can reach it.
    const auto folder = testSupport::makeFolderEveryoneReaches ("owner");
    ASSERT_TRUE (folder.isDirectory());
    ASSERT_TRUE (testSupport::giveToNormalUser (folder));

    for (const auto* name : { "Pelmoro_Data.xml", "Pelmoro_Midimap.xml", "Pelmoro.conf" })
    {
        SCOPED_TRACE (name);
        const auto target = folder.getChildFile (name);
        ASSERT_TRUE (target.replaceWithText ("the user's"));
        ASSERT_EQ (::chown (target.getFullPathName().toRawUTF8(), testSupport::nobodyUser, testSupport::nobodyGroup), 0);
        ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0640), 0);

        ASSERT_TRUE (atomicFile::write (target, juce::String ("stored as root")));
        EXPECT_EQ (ownerOf (target).user, testSupport::nobodyUser);
        EXPECT_EQ (ownerOf (target).group, testSupport::nobodyGroup);
        EXPECT_EQ (modeOf (target), 0640);

        const auto storedByUser = testSupport::runAsUser (testSupport::nobodyUser, testSupport::nobodyGroup, [target] {
            return atomicFile::checkWritable (target).written && atomicFile::write (target, juce::String ("stored by the user")).written;
        });
        EXPECT_TRUE (storedByUser);
        EXPECT_EQ (target.loadFileAsString(), "stored by the user");
        EXPECT_EQ (ownerOf (target).user, testSupport::nobodyUser);
        EXPECT_EQ (modeOf (target), 0640);
    }

    folder.deleteRecursively();
}

// A user cannot give a file away: another user's file that the user may
// write (through its group) is still stored, and becomes the user's, with
// its group kept where the user belongs to it.
TEST (WriterOwners, AUserStoresIntoAGroupWritableFileOfAnotherUser)
{
    if (! testSupport::runningAsRoot())
        GTEST_SKIP() << "setting up another user's file needs root";

    const auto folder = testSupport::makeFolderEveryoneReaches ("group");
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);

    const auto target = folder.getChildFile ("Pelmoro_Data.xml");
    ASSERT_TRUE (target.replaceWithText ("root's"));
    ASSERT_EQ (::chown (target.getFullPathName().toRawUTF8(), 0, testSupport::nobodyGroup), 0);
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0660), 0);

    const auto stored = testSupport::runAsUser (testSupport::nobodyUser, testSupport::nobodyGroup, [target] {
        return atomicFile::write (target, juce::String ("the user's")).written;
    });

    EXPECT_TRUE (stored);
    EXPECT_EQ (target.loadFileAsString(), "the user's");
    EXPECT_EQ (ownerOf (target).group, testSupport::nobodyGroup);
    EXPECT_EQ (modeOf (target), 0660);
    folder.deleteRecursively();
}
