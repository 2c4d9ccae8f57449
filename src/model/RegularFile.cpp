/*
 * Reads a file by path only when checks made through stat, on the opened descriptor and during the
 * read all pass, reporting each refusal as a Status. read checks existence, type and permission by
 * path, opens without blocking, checks type and size again on the descriptor, then reads at most
 * limit + 1 bytes. Helpers judge the bytes as text, and describe words a Status.
 */
#include "model/RegularFile.h"

#include "model/Utf8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regularFile
{
namespace
{
bool modeDeniesReading (const struct stat& info)
{
    // True only when none of the owner, group and other read bits is set; a file that anyone may
    // read passes here and is left to access().
    return (info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0;
}
} // namespace

bool isRegular (const juce::File& file)
{
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

bool lacksReadPermission (const juce::File& file)
{
    const auto* path = file.getFullPathName().toRawUTF8();
    struct stat info {};
    return ::stat (path, &info) == 0 && (modeDeniesReading (info) || ::access (path, R_OK) != 0);
}

Contents read (const juce::File& file, juce::int64 limit)
{
    Contents contents;
    const auto* path = file.getFullPathName().toRawUTF8();
    struct stat info {};

    if (file.getFullPathName().isEmpty() || ::stat (path, &info) != 0)
    {
        // EACCES from stat means a folder on the path could not be searched; any other failure is
        // reported as missing.
        contents.status = errno == EACCES ? Status::noPermission : Status::missing;
        return contents;
    }

    if (! S_ISREG (info.st_mode))
    {
        contents.status = Status::notRegular;
        return contents;
    }

    if (modeDeniesReading (info) || ::access (path, R_OK) != 0)
    {
        contents.status = Status::noPermission;
        return contents;
    }

    // O_NONBLOCK: should the path have become a FIFO since, the open does
    // not wait for a writer; fstat then refuses it.
    const int fd = ::open (path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        contents.status = errno == EACCES ? Status::noPermission : Status::unreadable;
        return contents;
    }

    contents.status = Status::read;

    // The path may have been replaced since stat, so type and size are checked again on what was
    // actually opened.
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
        contents.status = Status::notRegular;
    else if (info.st_size > limit)
        contents.status = Status::tooLarge;

    // The size may change while reading: one byte past the limit is enough
    // to know the file is too large. The buffer starts at the size the file
    // has and grows only while the file does.
    const auto capacity = (size_t) juce::jmax ((juce::int64) 0, limit) + 1;
    if (contents.status == Status::read)
    {
        // With limit 1000 and a 10-byte file, capacity is 1001 and the buffer starts at 11 bytes:
        // ten bytes arrive, the next read returns 0 into the spare byte, and nothing is
        // reallocated.
        contents.bytes.setSize (juce::jmin (capacity, (size_t) info.st_size + 1));
        size_t total = 0;

        while (total < capacity)
        {
            if (total == contents.bytes.getSize())
                contents.bytes.setSize (juce::jmin (capacity, total * 2));

            const auto room = contents.bytes.getSize() - total;
            const auto count = ::read (fd, static_cast<char*> (contents.bytes.getData()) + total, room);

            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
            {
                contents.status = Status::unreadable;
                break;
            }
            if (count == 0)
                break;

            total += (size_t) count;
        }

        // Reaching capacity means at least one byte past the limit arrived, so a file that grew
        // after fstat is refused as well.
        if (contents.status == Status::read && (juce::int64) total > limit)
            contents.status = Status::tooLarge;

        // Only a complete read keeps its bytes; every other status leaves the block empty.
        contents.bytes.setSize (contents.status == Status::read ? total : 0);
    }

    ::close (fd);
    return contents;
}

juce::String toText (const juce::MemoryBlock& bytes)
{
    // The framework's reading of a file as text, as juce::File::loadFileAsString has it.
    return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
}

bool textEndsBeforeTheBytes (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    const auto size = bytes.getSize();
    if (size == 0)
        return false; // an empty block may hold no buffer at all

    // Only a UTF-16 byte-order mark switches to scanning two-byte units; a UTF-8 mark, or no mark,
    // means any zero byte ends the text.
    const bool utf16 = size >= 2 && ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0xFF && data[1] == 0xFE));
    if (! utf16)
        return std::memchr (data, 0, size) != nullptr;

    if (size % 2 != 0)
        return true;

    // Units are read from index 2, past the mark, and the size is even here, so i + 1 always falls
    // inside the block.
    for (size_t i = 2; i < size; i += 2)
        if (data[i] == 0 && data[i + 1] == 0)
            return true;

    return false;
}

bool isWellFormedUtf8 (const juce::MemoryBlock& bytes)
{
    return utf8::isWellFormed (static_cast<const char*> (bytes.getData()), bytes.getSize());
}

juce::String describe (Status status, juce::int64 limit)
{
    switch (status)
    {
        case Status::read:         return {};
        case Status::missing:      return "does not exist.";
        case Status::notRegular:   return "is not a regular file.";
        // Whole KiB by integer division: a limit of 1048576 gives "is larger than 1024 KiB."
        case Status::tooLarge:     return "is larger than " + juce::String (limit / 1024) + " KiB.";
        case Status::noPermission: return "cannot be read: there is no permission to read it.";
        case Status::unreadable:   return "cannot be read.";
    }

    return {};
}
} // namespace regularFile
