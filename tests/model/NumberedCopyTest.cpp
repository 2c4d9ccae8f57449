// Numbered copies of a file about to be replaced: complete, synced, with the
// file's mode, never over anything, and nothing at all where no complete
// copy fits.

#include "model/AtomicFile.h"
#include "model/FileBackup.h"
#include "model/RegularFile.h"

#include "FileSystemSupport.h"
#include "ScratchFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using testSupport::bytesOf;
using testSupport::modeOf;

// A file of the given size whose bytes all differ from their neighbours', so
// a copy cut short or shifted shows.
juce::MemoryBlock patterned (size_t size)
{
    juce::MemoryBlock block (size);
    for (size_t i = 0; i < size; ++i)
        block[i] = (char) ('a' + (i * 7 + i / 251) % 26);
    return block;
}

struct FailingCalls : atomicFile::SystemCalls
{
    std::function<long (int, const void*, std::size_t)> onWrite;
    std::function<int (const char*, const char*)> onPlace;
    int syncs = 0;

    long write (int fd, const void* data, std::size_t size) override
    {
        return onWrite ? onWrite (fd, data, size) : SystemCalls::write (fd, data, size);
    }
    int fsync (int fd) override
    {
        ++syncs;
        return SystemCalls::fsync (fd);
    }
    int renameWithoutReplacing (const char* from, const char* to) override
    {
        return onPlace ? onPlace (from, to) : SystemCalls::renameWithoutReplacing (from, to);
    }
};

class NumberedCopies : public testSupport::ScratchFolderTest
{
protected:
    NumberedCopies() : ScratchFolderTest ("numbered-copies") {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE (ScratchFolderTest::SetUp());
        ASSERT_TRUE (original.replaceWithData (patterned (200 * 1024).getData(), 200 * 1024));
    }

    void TearDown() override
    {
        atomicFile::setSystemCalls (nullptr);
        ScratchFolderTest::TearDown();
    }

    juce::File copyNamed (const char* suffix) const { return folder.getChildFile (original.getFileName() + suffix); }
    int filesInFolder() const { return folder.getNumberOfChildFiles (juce::File::findFiles); }

    const juce::File original = folder.getChildFile ("Pelmoro_Data.xml");
};
} // namespace

TEST_F (NumberedCopies, ACopyIsWholeSyncedReadBackAndHasTheOriginalsMode)
{
    for (const int mode : { 0600, 0640, 0644 })
    {
        SCOPED_TRACE (mode);
        ASSERT_EQ (::chmod (original.getFullPathName().toRawUTF8(), (mode_t) mode), 0);
        copyNamed (".bak").deleteFile();

        FailingCalls calls;
        atomicFile::setSystemCalls (&calls);
        const auto copy = fileBackup::keepNumberedCopy (original);
        atomicFile::setSystemCalls (nullptr);

        ASSERT_EQ (copy, copyNamed (".bak"));
        EXPECT_EQ (calls.syncs, 1);
        EXPECT_EQ (modeOf (copy), mode);
        const auto readBack = regularFile::read (copy, fileBackup::largestCopy);
        EXPECT_EQ (readBack.status, regularFile::Status::read);
        EXPECT_TRUE (readBack.bytes == bytesOf (original)) << "byte for byte";
        EXPECT_EQ (filesInFolder(), 2) << "no temporary file is left";
    }
}

// The same bytes are kept once; changed bytes get the next free number, and
// nothing that lies at a number (another copy, a link to nothing) is touched.
TEST_F (NumberedCopies, AnEqualCopyIsReusedAndNothingIsWrittenOver)
{
    ASSERT_EQ (fileBackup::keepNumberedCopy (original), copyNamed (".bak"));
    ASSERT_EQ (fileBackup::keepNumberedCopy (original), copyNamed (".bak")) << "the same bytes once";

    const auto firstBytes = bytesOf (original);
    ASSERT_TRUE (original.replaceWithText ("changed"));
    ASSERT_EQ (::symlink ("nowhere", copyNamed (".bak2").getFullPathName().toRawUTF8()), 0);

    EXPECT_EQ (fileBackup::keepNumberedCopy (original), copyNamed (".bak3"));
    EXPECT_TRUE (bytesOf (copyNamed (".bak")) == firstBytes);
    EXPECT_TRUE (copyNamed (".bak2").isSymbolicLink());
    EXPECT_FALSE (folder.getChildFile ("nowhere").exists()) << "never written through a link";
    EXPECT_EQ (copyNamed (".bak3").loadFileAsString(), "changed");

    // A copy cut short earlier holds other bytes: it is no copy.
    ASSERT_TRUE (copyNamed (".bak3").replaceWithText ("chan"));
    EXPECT_EQ (fileBackup::keepNumberedCopy (original), copyNamed (".bak4"));
}

// However the copy fails, no copy is claimed and nothing of it is left.
TEST_F (NumberedCopies, ACopyThatCannotBeWrittenWholeLeavesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void (FailingCalls&)> breakIt;
    };

    const Case cases[] {
        { "a short write, then a full disk", [] (FailingCalls& calls) {
             calls.onWrite = [count = 0] (int fd, const void* data, std::size_t size) mutable -> long {
                 if (++count == 1)
                     return (long) ::write (fd, data, juce::jmin<std::size_t> (size, 8192));
                 errno = ENOSPC;
                 return -1;
             };
         } },
        { "a write that claims more than it wrote", [] (FailingCalls& calls) {
             calls.onWrite = [] (int fd, const void* data, std::size_t size) -> long {
                 ::write (fd, data, size / 2);
                 return (long) size;
             };
         } },
        { "a copy that appears at the name meanwhile", [] (FailingCalls& calls) {
             calls.onPlace = [] (const char*, const char*) { errno = EEXIST; return -1; };
         } },
    };

    const auto before = bytesOf (original);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FailingCalls calls;
        c.breakIt (calls);
        atomicFile::setSystemCalls (&calls);

        EXPECT_EQ (fileBackup::keepNumberedCopy (original), juce::File());
        EXPECT_FALSE (fileBackup::keepCopyOf (original));
        atomicFile::setSystemCalls (nullptr);

        EXPECT_TRUE (bytesOf (original) == before);
        EXPECT_EQ (filesInFolder(), 1) << "no copy and no temporary file";
    }
}

TEST_F (NumberedCopies, WhatCannotBeReadWholeGetsNoCopy)
{
    const auto fifo = folder.getChildFile ("fifo.xml");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_EQ (fileBackup::keepNumberedCopy (fifo), juce::File());
    EXPECT_EQ (fileBackup::keepNumberedCopy (folder.getChildFile ("missing.xml")), juce::File());

    // Mode bits that deny reading hold for root too.
    ASSERT_EQ (::chmod (original.getFullPathName().toRawUTF8(), 0200), 0);
    EXPECT_EQ (fileBackup::keepNumberedCopy (original), juce::File());
    EXPECT_FALSE (copyNamed (".bak").exists());
}

// On a real, nearly full disk the copy does not fit: none is claimed, none
// is left, and with room again a complete one is made.
TEST (NumberedCopiesOnAFullDisk, ACopyThatDoesNotFitIsNoneAndWithRoomItIsWhole)
{
    testSupport::TinyDisk disk ("copy-disk", "1m");
    if (! disk.isMounted())
        GTEST_SKIP() << disk.whyNot();

    const auto original = disk.folder().getChildFile ("Pelmoro_Midimap.xml");
    const auto bytes = patterned (60 * 1000);
    ASSERT_TRUE (atomicFile::write (original, bytes.getData(), bytes.getSize()));
    auto filler = disk.fillLeaving (8 * 1024);

    EXPECT_EQ (fileBackup::keepNumberedCopy (original), juce::File());
    EXPECT_EQ (disk.folder().getNumberOfChildFiles (juce::File::findFiles), 2) << "no partial copy";
    EXPECT_TRUE (bytesOf (original) == bytes);

    filler.deleteFile();
    const auto copy = fileBackup::keepNumberedCopy (original);
    ASSERT_NE (copy, juce::File());
    EXPECT_TRUE (regularFile::read (copy, fileBackup::largestCopy).bytes == bytes);
}
