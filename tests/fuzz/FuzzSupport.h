#pragma once

// What every fuzz target shares: a private HOME made before anything reads
// it (so no input can reach a real user's files), and a check that ends the
// run with a message when an invariant breaks, which libFuzzer records as a
// crash with the input that caused it.

#include "model/AppDataDir.h"
#include "model/Utf8.h"

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fuzz
{
inline void failInvariant (const char* what)
{
    std::fprintf (stderr, "invariant broken: %s\n", what);
    std::abort();
}

#define PELMORO_FUZZ_CHECK(condition) \
    do { if (! (condition)) ::fuzz::failInvariant (#condition); } while (false)

// Points HOME at a fresh temporary folder, once per process.
inline const juce::File& privateHome()
{
    static const juce::File home = []
    {
        const char* tmp = std::getenv ("TMPDIR");
        std::string pattern = std::string (tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/pelmoro-fuzz-home-XXXXXX";
        if (mkdtemp (pattern.data()) == nullptr)
            failInvariant ("a private HOME can be made");
        setenv ("HOME", pattern.c_str(), 1);
        for (const char* name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            unsetenv (name);
        return juce::File (pattern);
    }();
    return home;
}

// The application data folder inside the private HOME, emptied.
inline juce::File freshAppDataDir()
{
    const auto& home = privateHome();
    const auto dir = global::getAppDataDir();
    PELMORO_FUZZ_CHECK (dir.isAChildOf (home));
    dir.deleteRecursively();
    dir.createDirectory();
    return dir;
}

// The input as text, or nothing when it is not well-formed UTF-8 (JUCE's
// strings assume valid text; every reader checks a file's bytes the same way
// before they become a string it works on).
inline std::optional<juce::String> textOf (const uint8_t* data, size_t size)
{
    const auto* chars = reinterpret_cast<const char*> (data);
    if (! utf8::isWellFormed (chars, size))
        return std::nullopt;
    return juce::String::fromUTF8 (chars, static_cast<int> (size));
}

// A file's permission bits (-1 when there is none).
inline int modeOf (const juce::File& file)
{
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

// Every file below `folder`, recursively, with its size: what a reader left.
inline juce::StringArray listFiles (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        names.add (entry.getFile().getRelativePathFrom (folder));
    names.sort (false);
    return names;
}
} // namespace fuzz
