// The one file writer: whole or not at all, through links, never over a
// read-only file, on a real nearly full file system too.

#include "model/AtomicFile.h"

#include "ScratchFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using testSupport::bytesOf;
using testSupport::modeOf;

// A library-sized text, so writes go out in several calls.
juce::String largeText (char letter)
{
    // 300 × 1024 = 307200 bytes. That is enough to need several write calls, yet it still fits on
    // the 1 MiB disk in the last test.
    return juce::String::repeatedString (juce::String::charToString (letter), 300 * 1024);
}

// The real calls, with one of them made to fail the way disks do.
struct FaultyCalls : atomicFile::SystemCalls
{
    // A hook that is set replaces the matching call. An empty hook passes through to the real
    // SystemCalls method.
    std::function<long (int, const void*, std::size_t)> onWrite;
    std::function<int (int)> onSync;
    std::function<int (const char*, const char*)> onRename;

    long write (int fd, const void* data, std::size_t size) override
    {
        return onWrite ? onWrite (fd, data, size) : SystemCalls::write (fd, data, size);
    }
    int fsync (int fd) override { return onSync ? onSync (fd) : SystemCalls::fsync (fd); }
    int rename (const char* from, const char* to) override
    {
        return onRename ? onRename (from, to) : SystemCalls::rename (from, to);
    }
};

// ScratchFolderTest supplies the folder. The base is built before the members, so folder is ready
// when target is initialised.
class AtomicFileTest : public testSupport::ScratchFolderTest
{
protected:
    AtomicFileTest() : ScratchFolderTest ("atomic-file") {}

    void SetUp() override
    {
        // If the base setup fails, this stops before any write into a missing folder.
        ASSERT_NO_FATAL_FAILURE (ScratchFolderTest::SetUp());
        // Every test starts from this known text, which the read-only test reads back afterwards.
        ASSERT_TRUE (target.replaceWithText ("the complete old library"));
    }

    void TearDown() override
    {
        // Resetting here means a test that failed with its FaultyCalls installed does not leave a
        // pointer to an object that no longer exists.
        atomicFile::setSystemCalls (nullptr);
        ::chmod (target.getFullPathName().toRawUTF8(), 0644);
        ScratchFolderTest::TearDown();
    }

    // Counts files and folders alike, so a leftover temporary of any kind shows up.
    int filesInFolder() const { return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories); }

    const juce::File target = folder.getChildFile ("Pelmoro_Data.xml");
};
} // namespace

TEST_F (AtomicFileTest, WritesTheBytesWholeAndLeavesNoTemporaryFile)
{
    const auto text = largeText ('n');
    const auto result = atomicFile::write (target, text);

    ASSERT_TRUE (result) << result.problem;
    EXPECT_TRUE (result.problem.isEmpty());
    EXPECT_EQ (target.loadFileAsString(), text);
    // One entry means only the target remains and no temporary file is left.
    EXPECT_EQ (filesInFolder(), 1);
}

TEST_F (AtomicFileTest, XmlIsWrittenAsTheFrameworkWritesIt)
{
    juce::XmlElement element ("root");
    element.createNewChildElement ("child")->setAttribute ("name", "a long value & more");
    const auto framework = folder.getChildFile ("framework.xml");
    ASSERT_TRUE (element.writeTo (framework));

    ASSERT_TRUE (atomicFile::writeXml (target, element));
    // The bytes are compared rather than the text, so line endings and header must match writeTo
    // exactly.
    EXPECT_EQ (bytesOf (target), bytesOf (framework));
}

// Every way a store can fail part-way leaves the old file byte for byte and
// no temporary file behind.
TEST_F (AtomicFileTest, AFailedStepLeavesTheOldFileUntouched)
{
    struct Case
    {
        const char* name;
        std::function<void (FaultyCalls&)> breakIt;
    };

    const Case cases[] {
        { "a short write, then a full disk", [] (FaultyCalls& calls) {
             // The count lives in each lambda's own copy. The first call writes half and reports
             // that short count, and every later call fails with ENOSPC, so the writer has to go
             // on after a short write and then report the error.
             calls.onWrite = [count = 0] (int fd, const void* data, std::size_t size) mutable -> long {
                 if (++count == 1)
                     return (long) ::write (fd, data, size / 2);
                 errno = ENOSPC;
                 return -1;
             };
         } },
        { "a write that writes nothing", [] (FaultyCalls& calls) {
             // Zero progress with no error has to end in failure and not in an endless retry.
             calls.onWrite = [] (int, const void*, std::size_t) -> long { return 0; };
         } },
        { "a write that claims more than it wrote", [] (FaultyCalls& calls) {
             // The file ends up short while the call claims everything was written, yet this case
             // is still expected to fail and leave the old file.
             calls.onWrite = [] (int fd, const void* data, std::size_t size) -> long {
                 ::write (fd, data, size / 2);
                 return (long) size;
             };
         } },
        { "a failed sync", [] (FaultyCalls& calls) {
             calls.onSync = [] (int) { errno = EIO; return -1; };
         } },
        { "a failed rename", [] (FaultyCalls& calls) {
             // EXDEV is the error rename gives across file systems.
             calls.onRename = [] (const char*, const char*) { errno = EXDEV; return -1; };
         } },
    };

    // Taken once: every case must leave these same bytes behind.
    const auto before = bytesOf (target);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FaultyCalls calls;
        c.breakIt (calls);
        atomicFile::setSystemCalls (&calls);

        const auto result = atomicFile::write (target, largeText ('x'));
        // The real calls come back before the checks, so reading the file back cannot be disturbed
        // by the broken hooks.
        atomicFile::setSystemCalls (nullptr);

        EXPECT_FALSE (result);
        EXPECT_TRUE (result.problem.isNotEmpty());
        EXPECT_EQ (bytesOf (target), before);
        EXPECT_EQ (filesInFolder(), 1) << "no temporary file is left";
    }
}

TEST_F (AtomicFileTest, AFullDiskIsNamedAsSuch)
{
    FaultyCalls calls;
    calls.onWrite = [] (int, const void*, std::size_t) -> long { errno = ENOSPC; return -1; };
    atomicFile::setSystemCalls (&calls);

    // The full disk must show up as this exact message, not as a general write error.
    EXPECT_EQ (atomicFile::write (target, juce::String ("new")).problem, "There is not enough space left on the disk.");
}

// A link stays a link and its target (in a synced folder, say) gets the new
// bytes, so the copy the user keeps there never goes stale unseen.
TEST_F (AtomicFileTest, ALinkIsWrittenThroughIntoItsTargetInTheTargetsFolder)
{
    const auto synced = folder.getChildFile ("synced");
    ASSERT_TRUE (synced.createDirectory());
    const auto real = synced.getChildFile ("library.xml");
    ASSERT_TRUE (real.replaceWithText ("old"));

    const auto link = folder.getChildFile ("linked.xml");
    const auto hop = folder.getChildFile ("hop.xml");
    // Link targets are relative, so linked.xml leads to hop.xml, which leads to
    // synced/library.xml, a chain of two links.
    ASSERT_EQ (::symlink ("synced/library.xml", hop.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("hop.xml", link.getFullPathName().toRawUTF8()), 0);

    ASSERT_TRUE (atomicFile::write (link, juce::String ("new")));

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_TRUE (hop.isSymbolicLink());
    EXPECT_EQ (real.loadFileAsString(), "new");
    // One entry in the synced folder shows that no temporary file was left beside the real target.
    EXPECT_EQ (synced.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (AtomicFileTest, ALinkToNothingYetCreatesItsTarget)
{
    const auto link = folder.getChildFile ("dangling.xml");
    // "later.xml" is resolved relative to the link's folder, which is where the test later looks
    // for it.
    ASSERT_EQ (::symlink ("later.xml", link.getFullPathName().toRawUTF8()), 0);

    ASSERT_TRUE (atomicFile::write (link, juce::String ("first")));
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (folder.getChildFile ("later.xml").loadFileAsString(), "first");
}

// Checked on the mode bits, so it holds for root as well.
TEST_F (AtomicFileTest, AReadOnlyFileIsRefusedAndKeepsItsMode)
{
    // 0000 is included, so even a file without read bits is refused and left as it is.
    for (const int mode : { 0444, 0400, 0000 })
    {
        SCOPED_TRACE (mode);
        ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), (mode_t) mode), 0);

        const auto result = atomicFile::write (target, juce::String ("new"));
        EXPECT_FALSE (result);
        EXPECT_EQ (result.problem, "The file is read-only.");
        EXPECT_EQ (modeOf (target), mode);

        ::chmod (target.getFullPathName().toRawUTF8(), 0644);
        EXPECT_EQ (target.loadFileAsString(), "the complete old library");
    }
}

TEST_F (AtomicFileTest, TheFilesModeIsKept)
{
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (atomicFile::write (target, juce::String ("new")));
    // The mode after the store must equal the mode before it, here owner read and write only.
    EXPECT_EQ (modeOf (target), 0600);
}

TEST_F (AtomicFileTest, WhatIsNoRegularFileIsNeverReplaced)
{
    const auto fifo = folder.getChildFile ("fifo.xml");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    const auto subFolder = folder.getChildFile ("folder.xml");
    ASSERT_TRUE (subFolder.createDirectory());

    for (const auto& file : { fifo, subFolder })
    {
        EXPECT_FALSE (atomicFile::write (file, juce::String ("new")));
        // Afterwards neither entry may have become a regular file with content.
        EXPECT_FALSE (file.existsAsFile() && ! file.isDirectory() && file.getSize() > 0);
    }
    // Three entries means target, fifo and folder, with no temporary file left by the refused
    // writes.
    EXPECT_EQ (filesInFolder(), 3);
}

// Only old files of the writer's own naming go, and only of the given targets.
TEST_F (AtomicFileTest, StaleTemporariesOfOurOwnNamingAreRemoved)
{
    const auto mapFile = folder.getChildFile ("Pelmoro_Midimap.xml");
    // A name is removed only if it is a target's base name plus "_temp", one to eight hex digits
    // and ".xml". "tempf" has one digit and goes; "tempXYZ", a bare "temp" and nine digits are
    // kept.
    const auto stale = { "Pelmoro_Data_temp1a2b3c4d.xml", "Pelmoro_Data_tempf.xml", "Pelmoro_Midimap_temp00ab12cd.xml" };
    const auto kept = { "Pelmoro_Data_temp1a2b3c4d.xml.keep", "Pelmoro_Data_tempXYZ.xml", "Pelmoro_Data_temp.xml",
                        "Pelmoro_Data_temp123456789.xml", "Other_temp1a2b3c4d.xml", "Pelmoro_Data.xml.bak" };
    // Both lists are made two hours old, well past the one-minute limit, so only the naming
    // decides their fate.
    ASSERT_TRUE (testSupport::writeOldFiles (folder, stale, "half a library", juce::RelativeTime::hours (2)));
    ASSERT_TRUE (testSupport::writeOldFiles (folder, kept, "not ours", juce::RelativeTime::hours (2)));
    const auto fresh = folder.getChildFile ("Pelmoro_Data_tempabcdef01.xml");
    // Freshly written, this one is younger than a minute and so counts as a store in progress.
    ASSERT_TRUE (fresh.replaceWithText ("a store in progress"));

    // The return value is the number removed: the three stale names.
    EXPECT_EQ (atomicFile::removeStaleTemporaries ({ target, mapFile }, juce::RelativeTime::minutes (1)), 3);

    for (const auto* name : stale)
        EXPECT_FALSE (folder.getChildFile (name).exists()) << name;
    for (const auto* name : kept)
        EXPECT_TRUE (folder.getChildFile (name).exists()) << name;
    EXPECT_TRUE (fresh.exists());
    EXPECT_TRUE (target.exists());
}

//==============================================================================
// A real file system with little room: the store fails and the library on it
// stays complete. Needs root (mount); skipped with a message otherwise.
TEST (AtomicFileOnAFullDisk, AStoreThatDoesNotFitFailsAndTheOldFileStaysComplete)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";

    const auto mountPoint = testSupport::temporaryHome().getChildFile ("tiny-disk");
    mountPoint.deleteRecursively();
    ASSERT_TRUE (mountPoint.createDirectory());

    // The size option caps this tmpfs at 1 MiB, so a full disk can be produced on purpose.
    if (::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "tmpfs could not be mounted here: " << std::strerror (errno);

    const auto library = mountPoint.getChildFile ("Pelmoro_Data.xml");
    const auto first = largeText ('a');
    ASSERT_TRUE (atomicFile::write (library, first)) << "300 KiB fit into 1 MiB";

    // Another program fills the disk until less than a library is free.
    const auto filler = mountPoint.getChildFile ("other-program.bin");
    {
        juce::FileOutputStream out (filler);
        const std::string block (4096, 'f');
        // 120 × 4096 = 491520 bytes. Added to the 307200 of the library, about 780 KiB are used,
        // leaving less than the 300 KiB the new temporary needs while the old file still takes its
        // space.
        for (int i = 0; i < 120; ++i)
            out.write (block.data(), block.size());
    }

    // Each failed try has to clean up after itself, or leftovers would pile up and the later store
    // with room would not fit.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const auto result = atomicFile::write (library, largeText ('b'));
        EXPECT_FALSE (result);
        EXPECT_EQ (result.problem, "There is not enough space left on the disk.");
        EXPECT_EQ (library.loadFileAsString(), first);
        // Two files are the library and the filler.
        EXPECT_EQ (mountPoint.getNumberOfChildFiles (juce::File::findFiles), 2) << "no temporary file is left";
    }

    filler.deleteFile();
    // Deleting the filler frees enough room for the same size of store to succeed.
    EXPECT_TRUE (atomicFile::write (library, largeText ('c'))) << "with room again the store works";

    ::umount2 (mountPoint.getFullPathName().toRawUTF8(), MNT_DETACH);
    mountPoint.deleteRecursively();
}
