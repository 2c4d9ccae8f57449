/*
 * Maps a file whose path is not well-formed UTF-8 to a path under /proc/self/fd/N, through a
 * descriptor of its deepest existing folder, and maps such paths back. of opens folders through
 * openedFolder, which caches the descriptors process-wide behind a mutex and never closes them.
 * asNamed and shownName undo the mapping with namedBytes, which resolves the descriptor's link
 * with readlink.
 */
#include "model/ReachablePath.h"

#include "model/Utf8.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace reachablePath
{
namespace
{
const std::string openedPrefix = "/proc/self/fd/";

bool isUtf8 (const std::string& bytes)
{
    return utf8::isWellFormed (bytes.data(), bytes.size());
}

bool isFolder (const std::string& path)
{
    struct stat info {};
    return ::stat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode);
}

// One descriptor a folder, kept until the program ends: files are reached
// through it for the whole run.
int openedFolder (const std::string& path)
{
    static std::mutex mutex;
    static std::map<std::string, int> opened;

    const std::lock_guard<std::mutex> lock (mutex);
    if (const auto found = opened.find (path); found != opened.end())
        return found->second;

    const int descriptor = ::open (path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A failed open is not cached, so a later call for the same folder tries again.
    if (descriptor >= 0)
        opened.emplace (path, descriptor);

    return descriptor;
}

juce::File fromBytes (const std::string& bytes)
{
    // Copied byte for byte: the String keeps whatever the path holds.
    return juce::File (juce::String (juce::CharPointer_UTF8 (bytes.c_str())));
}

// The bytes of the path as the system names it.
std::string namedBytes (const juce::File& file)
{
    const std::string path = file.getFullPathName().toRawUTF8();
    if (path.rfind (openedPrefix, 0) != 0)
        return path;

    // The link is the prefix plus the descriptor number, and whatever follows the next slash is
    // appended to the link's target: with fd 7 naming /x, "/proc/self/fd/7/a/b" gives "/x/a/b".
    const auto end = path.find ('/', openedPrefix.size());
    const auto link = path.substr (0, end);

    char target[PATH_MAX];
    const auto length = ::readlink (link.c_str(), target, sizeof (target) - 1);
    if (length <= 0)
        return path;

    return std::string (target, (size_t) length) + (end == std::string::npos ? "" : path.substr (end));
}
} // namespace

juce::File of (const juce::File& file)
{
    const std::string path = file.getFullPathName().toRawUTF8();
    if (isUtf8 (path))
        return file;

    // The deepest existing folder below which the rest is UTF-8.
    for (auto slash = path.rfind ('/'); slash != std::string::npos && slash > 0; slash = path.rfind ('/', slash - 1))
    {
        const auto folder = path.substr (0, slash);
        const auto rest = path.substr (slash + 1);

        // Each step left only lengthens the rest, so once the rest holds an ill-formed byte, no
        // shallower folder can give a UTF-8 remainder.
        if (! isUtf8 (rest))
            break;

        // A folder not on disk is skipped, so the rest below an existing folder may name folders
        // that do not exist yet.
        if (! isFolder (folder))
            continue;

        const int descriptor = openedFolder (folder);
        if (descriptor < 0)
            break;

        return fromBytes (openedPrefix + std::to_string (descriptor) + (rest.empty() ? "" : "/" + rest));
    }

    return file;
}

juce::File asNamed (const juce::File& file)
{
    const auto named = namedBytes (file);
    return named == file.getFullPathName().toRawUTF8() ? file : fromBytes (named);
}

juce::String shownName (const juce::File& file)
{
    static const std::string replacementCharacter = "\xEF\xBF\xBD";

    const auto named = namedBytes (file);
    std::string shown;

    for (std::size_t at = 0; at < named.size();)
    {
        const auto length = utf8::characterLength (named.data() + at, named.size() - at);
        if (length == 0)
        {
            shown += replacementCharacter;
            // An ill-formed byte costs one replacement character, and the scan resumes at the very
            // next byte.
            ++at;
        }
        else
        {
            shown.append (named, at, length);
            at += length;
        }
    }

    return juce::String::fromUTF8 (shown.data(), (int) shown.size());
}
} // namespace reachablePath
