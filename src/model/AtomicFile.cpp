#include "model/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace atomicFile
{
//==============================================================================
long SystemCalls::write (int fd, const void* data, std::size_t size)
{
    return (long) ::write (fd, data, size);
}

int SystemCalls::fsync (int fd)
{
    return ::fsync (fd);
}

int SystemCalls::rename (const char* from, const char* to)
{
    return ::rename (from, to);
}

namespace
{
SystemCalls realCalls;
SystemCalls* installedCalls = nullptr;

SystemCalls& calls() noexcept
{
    return installedCalls != nullptr ? *installedCalls : realCalls;
}

Result failure (const juce::String& problem)
{
    return { false, problem };
}

juce::String describe (int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return "There is not enough space left on the disk.";
    if (error == EROFS)
        return "The disk is read-only.";
    if (error == EACCES || error == EPERM)
        return "There is no permission to write there.";

    return juce::String (std::strerror (error)) + ".";
}

// Follows symbolic links to the file they finally name (which may not exist
// yet); a chain that does not end is refused.
bool resolveLinks (juce::File& file)
{
    for (int hops = 0; hops < 40; ++hops)
    {
        struct stat info {};
        if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISLNK (info.st_mode))
            return true;

        char buffer[4096];
        const auto length = ::readlink (file.getFullPathName().toRawUTF8(), buffer, sizeof (buffer) - 1);
        if (length <= 0)
            return false;

        const auto linked = juce::String::fromUTF8 (buffer, (int) length);
        file = file.getParentDirectory().getChildFile (linked);
    }

    return false;
}

bool lacksWritePermission (const char* path, const struct stat& info)
{
    // Root may write anywhere; the mode bits still say what the user meant.
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access (path, W_OK) != 0;
}

juce::String temporaryNameFor (const juce::File& target)
{
    return target.getFileNameWithoutExtension() + "_temp"
           + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()).paddedLeft ('0', 8)
           + target.getFileExtension();
}

bool writeAll (int fd, const char* data, std::size_t size, int& error)
{
    while (size > 0)
    {
        const auto count = calls().write (fd, data, size);

        if (count < 0 && errno == EINTR)
            continue;

        if (count <= 0 || (std::size_t) count > size)
        {
            error = count < 0 ? errno : ENOSPC; // nothing written: the disk is full
            return false;
        }

        data += count;
        size -= (std::size_t) count;
    }

    return true;
}

void syncFolder (const juce::File& folder)
{
    // Makes the rename itself durable; where the folder cannot be synced the
    // file is complete all the same.
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync (fd);
        ::close (fd);
    }
}

// Writes the temporary file whole; on failure it is removed again.
Result writeTemporary (const juce::File& temporary, mode_t mode, const void* data, std::size_t size)
{
    const auto* path = temporary.getFullPathName().toRawUTF8();
    const int fd = ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);

    if (fd < 0)
        return failure (describe (errno));

    int error = 0;
    bool ok = writeAll (fd, static_cast<const char*> (data), size, error);

    if (ok && calls().fsync (fd) != 0)
        ok = false, error = errno;

    // A file system that dropped bytes without saying so shows it here.
    struct stat info {};
    if (ok && (::fstat (fd, &info) != 0 || (std::size_t) info.st_size != size))
        ok = false, error = ENOSPC;

    // umask may have narrowed the mode the target had.
    if (ok)
        ::fchmod (fd, mode);

    if (::close (fd) != 0 && ok)
        ok = false, error = errno;

    if (! ok)
    {
        ::unlink (path);
        return failure (describe (error));
    }

    return { true, {} };
}
} // namespace

void setSystemCalls (SystemCalls* callsToUse) noexcept
{
    installedCalls = callsToUse;
}

//==============================================================================
Result write (const juce::File& requestedTarget, const void* data, std::size_t size)
{
    auto target = requestedTarget;

    if (target.getFullPathName().isEmpty() || ! resolveLinks (target))
        return failure ("It is not a file that can be written.");

    const auto* targetPath = target.getFullPathName().toRawUTF8();
    mode_t mode = 0644;
    struct stat info {};

    if (::stat (targetPath, &info) == 0)
    {
        if (! S_ISREG (info.st_mode))
            return failure ("It is not a regular file.");

        if (lacksWritePermission (targetPath, info))
            return failure ("The file is read-only.");

        mode = info.st_mode & 07777;
    }

    // A temporary name already taken (a leftover, or a store elsewhere) is
    // never reused; another name is drawn.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const auto temporary = target.getSiblingFile (temporaryNameFor (target));
        const auto* temporaryPath = temporary.getFullPathName().toRawUTF8();

        if (temporary.exists() || ::lstat (temporaryPath, &info) == 0)
            continue;

        const auto written = writeTemporary (temporary, mode, data, size);
        if (! written)
            return written;

        // rename replaces the target in one step; where it cannot (some
        // network and FUSE file systems), the store fails and the target
        // stays as it was.
        if (calls().rename (temporaryPath, targetPath) != 0)
        {
            const auto error = errno;
            ::unlink (temporaryPath);
            return failure (describe (error));
        }

        syncFolder (target.getParentDirectory());
        return { true, {} };
    }

    return failure ("No temporary file could be made beside it.");
}

Result checkWritable (const juce::File& requestedTarget)
{
    auto target = requestedTarget;

    if (target.getFullPathName().isEmpty() || ! resolveLinks (target))
        return failure ("It is not a file that can be written.");

    struct stat info {};
    if (::stat (target.getFullPathName().toRawUTF8(), &info) == 0)
    {
        if (! S_ISREG (info.st_mode))
            return failure ("It is not a regular file.");

        if (lacksWritePermission (target.getFullPathName().toRawUTF8(), info))
            return failure ("The file is read-only.");
    }

    // The temporary file is made in the folder and renamed there.
    auto folder = target.getParentDirectory();
    while (! folder.exists() && folder != folder.getParentDirectory())
        folder = folder.getParentDirectory();

    if (! folder.isDirectory())
        return failure ("Its folder is not a folder.");

    if (::access (folder.getFullPathName().toRawUTF8(), W_OK) != 0)
        return failure (describe (errno));

    return { true, {} };
}

Result write (const juce::File& target, const juce::String& text)
{
    return write (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

Result writeXml (const juce::File& target, const juce::XmlElement& element, const juce::XmlElement::TextFormat& format)
{
    juce::MemoryOutputStream out (1 << 16);
    element.writeTo (out, format);
    return write (target, out.getData(), out.getDataSize());
}

//==============================================================================
bool isTemporaryNameOf (const juce::File& target, const juce::String& fileName)
{
    const auto prefix = target.getFileNameWithoutExtension() + "_temp";
    const auto extension = target.getFileExtension();

    if (! fileName.startsWith (prefix) || ! fileName.endsWith (extension))
        return false;

    const auto middle = fileName.substring (prefix.length(), fileName.length() - extension.length());
    return middle.isNotEmpty() && middle.length() <= 8 && middle.containsOnly ("0123456789abcdef");
}

int removeStaleTemporaries (const juce::Array<juce::File>& targets, juce::RelativeTime minimumAge)
{
    int removed = 0;
    const auto cutOff = juce::Time::getCurrentTime() - minimumAge;

    for (const auto& target : targets)
    {
        const auto folder = target.getParentDirectory();
        if (target.getFullPathName().isEmpty() || ! folder.isDirectory())
            continue;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
        {
            const auto& file = entry.getFile();

            // Regular files only, never through a link.
            if (entry.isHidden() || file.isSymbolicLink() || ! isTemporaryNameOf (target, file.getFileName())
                || entry.getModificationTime() > cutOff)
                continue;

            if (file.deleteFile())
                ++removed;
        }
    }

    return removed;
}
} // namespace atomicFile
