// Reading what lies at a path without trusting it: only regular files, never
// more than the limit, never waiting.

#include "model/RegularFile.h"

#include "ScratchFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
class RegularFileTest : public testSupport::ScratchFolderTest
{
protected:
    RegularFileTest() : ScratchFolderTest ("regular-file") {}

    juce::File link (const char* name, const char* to) const
    {
        const auto file = folder.getChildFile (name);
        EXPECT_EQ (::symlink (to, file.getFullPathName().toRawUTF8()), 0);
        return file;
    }
};
} // namespace

// A FIFO, a link to a device or a folder is refused at once: reading one
// would freeze the program before its window appears, or read until memory
// runs out.
TEST_F (RegularFileTest, WhatIsNoRegularFileIsRefusedAtOnce)
{
    const auto fifo = folder.getChildFile ("fifo");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);

    const juce::File cases[] { fifo, link ("zero", "/dev/zero"), link ("random", "/dev/urandom"), link ("toFifo", "fifo"),
                               folder };

    for (const auto& file : cases)
    {
        SCOPED_TRACE (file.getFullPathName());
        const testSupport::Deadline deadline (2000, "reading " + file.getFullPathName().toStdString());
        const auto contents = regularFile::read (file, 64 * 1024);
        EXPECT_EQ (contents.status, regularFile::Status::notRegular);
        EXPECT_EQ (contents.bytes.getSize(), 0u);
    }
}

TEST_F (RegularFileTest, ReadsAtMostTheLimitAndOneByte)
{
    const auto file = folder.getChildFile ("f");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));

    EXPECT_EQ (regularFile::read (file, 10).status, regularFile::Status::read);
    EXPECT_EQ (regularFile::read (file, 10).bytes.toString(), "0123456789");
    EXPECT_EQ (regularFile::read (file, 9).status, regularFile::Status::tooLarge);
    EXPECT_EQ (regularFile::read (link ("l", "f"), 10).bytes.toString(), "0123456789") << "a link to a file is read";
    EXPECT_EQ (regularFile::read (folder.getChildFile ("none"), 10).status, regularFile::Status::missing);
}

// On the mode bits, so it holds when the tests run as root.
TEST_F (RegularFileTest, AFileWhoseModeDeniesReadingIsNotRead)
{
    const auto file = folder.getChildFile ("locked");
    ASSERT_TRUE (file.replaceWithText ("fine content"));

    for (const mode_t mode : { 0000, 0200 })
    {
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0);
        EXPECT_EQ (regularFile::read (file, 100).status, regularFile::Status::noPermission);
        EXPECT_TRUE (regularFile::lacksReadPermission (file));
    }

    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0400), 0);
    EXPECT_EQ (regularFile::read (file, 100).status, regularFile::Status::read);
    EXPECT_FALSE (regularFile::lacksReadPermission (file));
}

TEST_F (RegularFileTest, AByteOrderMarkIsSkipped)
{
    const char withMark[] = "\xEF\xBB\xBF<a/>";
    EXPECT_EQ (regularFile::toText (juce::MemoryBlock (withMark, sizeof (withMark) - 1)), "<a/>");
    EXPECT_EQ (regularFile::toText (juce::MemoryBlock ("<a/>", 4)), "<a/>");
}
