#include "model/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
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

int SystemCalls::renameWithoutReplacing (const char* from, const char* to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;

    // File systems that cannot do it in one step still have hard links.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
#endif

    if (::link (from, to) != 0)
        return -1;

    ::unlink (from);
    return 0;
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

//==============================================================================
// Temporary names: ".<name>.temp-<8 hex digits>".
constexpr int longestName = NAME_MAX;
constexpr int shortNameRoom = 64; // any file system takes a name this long
const std::string temporaryMark = ".temp-";
constexpr std::size_t hexDigits = 8;

// The target's name as it starts a temporary name: cut, on a whole UTF-8
// character, so that the temporary name is no longer than the target's own
// name (or a short name's room) and never longer than NAME_MAX.
std::string temporaryStemOf (const juce::File& target)
{
    std::string name (target.getFileName().toRawUTF8());
    const auto room = (std::size_t) juce::jmin (longestName, juce::jmax (shortNameRoom, (int) name.size()));
    const auto overhead = 1 + temporaryMark.size() + hexDigits;
    auto length = juce::jmin (name.size(), room - overhead);

    while (length > 0 && length < name.size() && (name[length] & 0xc0) == 0x80)
        --length; // never split a character

    return "." + name.substr (0, length) + temporaryMark;
}

bool isHexDigits (const std::string& text)
{
    return text.find_first_not_of ("0123456789abcdef") == std::string::npos;
}

juce::String temporaryNameFor (const juce::File& target)
{
    const auto extension = target.getFileExtension();

    for (;;)
    {
        const auto name = juce::String::fromUTF8 (temporaryStemOf (target).c_str())
                          + juce::String::toHexString (juce::Random::getSystemRandom().nextInt()).paddedLeft ('0', (int) hexDigits);

        // Only a target named like a temporary could match its ending.
        if (extension.isEmpty() || ! name.endsWithIgnoreCase (extension))
            return name;
    }
}

// The naming of earlier versions: "<name>_temp<hex>.<extension>", visible.
bool isEarlierTemporaryNameOf (const juce::File& target, const juce::String& fileName)
{
    const auto prefix = target.getFileNameWithoutExtension() + "_temp";
    const auto extension = target.getFileExtension();

    if (! fileName.startsWith (prefix) || ! fileName.endsWith (extension))
        return false;

    const auto middle = fileName.substring (prefix.length(), fileName.length() - extension.length());
    return middle.isNotEmpty() && middle.length() <= (int) hexDigits && middle.containsOnly ("0123456789abcdef");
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

// What the new file takes over from the one it replaces, or is given.
struct Attributes
{
    int mode = -1; // -1: what 0666 and the umask give
    bool keepOwner = false;
    uid_t owner = 0;
    gid_t group = 0;
};

Attributes attributesOf (const struct stat& replaced)
{
    return { (int) (replaced.st_mode & 07777), true, replaced.st_uid, replaced.st_gid };
}

void applyOwner (int fd, const Attributes& attributes)
{
    if (! attributes.keepOwner)
        return;

    struct stat own {};
    if (::fstat (fd, &own) != 0 || (own.st_uid == attributes.owner && own.st_gid == attributes.group))
        return;

    // Only root may give a file away; a user may still keep a group of theirs.
    if (::fchown (fd, attributes.owner, attributes.group) != 0)
        ::fchown (fd, (uid_t) -1, attributes.group);
}

// Writes the temporary file whole; on failure it is removed again. Owner and
// mode are set before the sync, so it makes them durable too (and after the
// owner, which may clear set-id bits).
Result writeTemporary (const juce::File& temporary, const Attributes& attributes, const void* data, std::size_t size)
{
    const auto* path = temporary.getFullPathName().toRawUTF8();
    const int fd = ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

    if (fd < 0)
        return failure (describe (errno));

    applyOwner (fd, attributes);

    if (attributes.mode >= 0)
        ::fchmod (fd, (mode_t) attributes.mode);

    int error = 0;
    bool ok = writeAll (fd, static_cast<const char*> (data), size, error);

    if (ok && calls().fsync (fd) != 0)
        ok = false, error = errno;

    // A file system that dropped bytes without saying so shows it here.
    struct stat info {};
    if (ok && (::fstat (fd, &info) != 0 || (std::size_t) info.st_size != size))
        ok = false, error = ENOSPC;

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

namespace
{
enum class Placing
{
    replaceTarget,
    onlyWhereNothingIs
};

// Follows the target's links to the file a write replaces and checks it as
// every write does: missing, or a regular file whose mode bits allow
// writing, whose attributes the new file then takes over.
Result checkTarget (juce::File& target, Attributes& attributes)
{
    if (target.getFullPathName().isEmpty() || ! resolveLinks (target))
        return failure ("It is not a file that can be written.");

    const auto* targetPath = target.getFullPathName().toRawUTF8();
    struct stat info {};

    if (::stat (targetPath, &info) == 0)
    {
        if (! S_ISREG (info.st_mode))
            return failure ("It is not a regular file.");

        if (lacksWritePermission (targetPath, info))
            return failure ("The file is read-only.");

        attributes = attributesOf (info);
    }

    return { true, {} };
}

// Writes a temporary file beside the target and puts it in the target's place.
Result writeInPlaceOf (const juce::File& target, const Attributes& attributes, Placing placing, const void* data,
                       std::size_t size)
{
    const auto* targetPath = target.getFullPathName().toRawUTF8();

    // A temporary name already taken (a leftover, or a store elsewhere) is
    // never reused; another name is drawn.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        const auto temporary = target.getSiblingFile (temporaryNameFor (target));
        const auto* temporaryPath = temporary.getFullPathName().toRawUTF8();

        struct stat info {};
        if (::lstat (temporaryPath, &info) == 0)
            continue;

        const auto written = writeTemporary (temporary, attributes, data, size);
        if (! written)
            return written;

        // rename replaces the target in one step; where it cannot (some
        // network and FUSE file systems), the store fails and the target
        // stays as it was.
        const auto placed = placing == Placing::replaceTarget ? calls().rename (temporaryPath, targetPath)
                                                              : calls().renameWithoutReplacing (temporaryPath, targetPath);
        if (placed != 0)
        {
            const auto error = errno;
            ::unlink (temporaryPath);
            return failure (error == EEXIST ? juce::String ("There is a file of that name already.") : describe (error));
        }

        syncFolder (target.getParentDirectory());
        return { true, {} };
    }

    return failure ("No temporary file could be made beside it.");
}
} // namespace

//==============================================================================
Result write (const juce::File& requestedTarget, const void* data, std::size_t size)
{
    auto target = requestedTarget;
    Attributes attributes;

    if (const auto allowed = checkTarget (target, attributes); ! allowed)
        return allowed;

    return writeInPlaceOf (target, attributes, Placing::replaceTarget, data, size);
}

bool createEmptyIfMissing (const juce::File& target)
{
    if (target.getFullPathName().isEmpty() || ! target.getParentDirectory().createDirectory())
        return false;

    // O_EXCL: never through a link, never over what another program made.
    const int fd = ::open (target.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close (fd);

    return target.existsAsFile();
}

Result writeNew (const juce::File& target, const void* data, std::size_t size, int mode)
{
    if (target.getFullPathName().isEmpty())
        return failure ("It is not a file that can be written.");

    struct stat info {};
    if (::lstat (target.getFullPathName().toRawUTF8(), &info) == 0)
        return failure ("There is a file of that name already.");

    Attributes attributes;
    attributes.mode = mode & 07777;
    return writeInPlaceOf (target, attributes, Placing::onlyWhereNothingIs, data, size);
}

Result checkWritable (const juce::File& requestedTarget)
{
    auto target = requestedTarget;
    Attributes attributes;

    if (const auto allowed = checkTarget (target, attributes); ! allowed)
        return allowed;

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
    const auto bytes = xmlBytes (element, format);
    return write (target, bytes.getData(), bytes.getSize());
}

juce::MemoryBlock xmlBytes (const juce::XmlElement& element, const juce::XmlElement::TextFormat& format)
{
    juce::MemoryOutputStream out (1 << 16);
    element.writeTo (out, format);
    return out.getMemoryBlock();
}

//==============================================================================
bool isTemporaryNameOf (const juce::File& target, const juce::String& fileName)
{
    const std::string name (fileName.toRawUTF8());
    const auto stem = temporaryStemOf (target);

    if (name.size() == stem.size() + hexDigits && name.compare (0, stem.size(), stem) == 0
        && isHexDigits (name.substr (stem.size())))
        return true;

    return isEarlierTemporaryNameOf (target, fileName);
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

            if (! isTemporaryNameOf (target, file.getFileName()) || entry.getModificationTime() > cutOff)
                continue;

            // Regular files only, never through a link.
            struct stat info {};
            if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
                continue;

            if (::unlink (file.getFullPathName().toRawUTF8()) == 0)
                ++removed;
        }
    }

    return removed;
}
} // namespace atomicFile
