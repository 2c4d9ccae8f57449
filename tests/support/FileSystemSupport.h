#pragma once

// Real file systems for the file tests: a small tmpfs that can be filled
// until a file no longer fits, and running a step as another user.

#include "AsNormalUser.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <sys/types.h>

namespace testSupport
{
// A tmpfs of the given size ("1m") mounted on a new folder; unmounted and
// removed again at the end. Mounting needs root: where it fails, isMounted()
// is false and whyNot() says why, for GTEST_SKIP.
class TinyDisk
{
public:
    TinyDisk (const juce::String& folderName, const char* size);
    ~TinyDisk();

    bool isMounted() const noexcept { return mounted; }
    const juce::String& whyNot() const noexcept { return problem; }
    const juce::File& folder() const noexcept { return mountPoint; }

    juce::int64 freeBytes() const;

    // Another program's file that takes the disk's room until at most
    // bytesLeft are free; removing it frees the room again.
    juce::File fillLeaving (juce::int64 bytesLeft) const;

private:
    juce::File mountPoint;
    bool mounted = false;
    juce::String problem;
};

// Runs the step in a child process as the given user and group (no other
// groups) and returns whether it returned true there; false when the child
// could not become that user or did not end within the time.
bool runAsUser (uid_t user, gid_t group, const std::function<bool()>& step, int timeoutMs = 10000);
} // namespace testSupport
