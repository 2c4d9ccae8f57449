#include "model/FileBackup.h"

#include "model/AtomicFile.h"
#include "model/RegularFile.h"

#include <cstdio>
#include <sys/stat.h>

namespace fileBackup
{
namespace
{
juce::File copyName (const juce::File& file, int number)
{
    const auto suffix = number == 1 ? juce::String (".bak") : ".bak" + juce::String (number);
    return file.getSiblingFile (file.getFileName() + suffix);
}

// Enough for years of broken files; past it the file is rather left alone.
constexpr int maxCopies = 999;

// Anything lies at the path, a dangling link too.
bool isTaken (const juce::File& file)
{
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
}

// An earlier copy counts only as a regular file of its own (no link) that
// holds exactly these bytes.
bool holdsExactly (const juce::File& copy, const juce::MemoryBlock& bytes)
{
    struct stat info {};
    if (::lstat (copy.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode)
        || (std::size_t) info.st_size != bytes.getSize())
        return false;

    const auto contents = regularFile::read (copy, (juce::int64) bytes.getSize());
    return contents.status == regularFile::Status::read && contents.bytes == bytes;
}
} // namespace

juce::File keepNumberedCopy (const juce::File& file)
{
    // Read whole by the one reader: a FIFO or a device is refused at once,
    // and what is larger than any file of the program is left alone.
    struct stat info {};
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return {};

    const auto contents = regularFile::read (file, largestCopy);
    if (contents.status != regularFile::Status::read)
        return {};

    for (int number = 1; number <= maxCopies; ++number)
    {
        const auto copy = copyName (file, number);

        if (isTaken (copy))
        {
            if (holdsExactly (copy, contents.bytes))
                return copy;
            continue;
        }

        // Through the one writer: every write counted and synced, whole or
        // not at all, never over a copy that appeared meanwhile.
        if (atomicFile::writeNew (copy, contents.bytes.getData(), contents.bytes.getSize(), (int) (info.st_mode & 07777)))
            return copy;

        if (! isTaken (copy))
            return {};
    }

    return {};
}

juce::File moveAside (const juce::File& file)
{
    for (int number = 1; number <= maxCopies; ++number)
    {
        const auto aside = copyName (file, number);

        // Never over anything, not even a dangling link.
        if (aside.exists() || aside.isSymbolicLink())
            continue;

        return std::rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) == 0 ? aside : juce::File();
    }

    return {};
}

bool keepCopyOf (const juce::File& file)
{
    return keepNumberedCopy (file) != juce::File();
}
} // namespace fileBackup
