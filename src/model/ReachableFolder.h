#pragma once

// A folder whose path is not UTF-8 (a HOME named on a system with another
// encoding) cannot be worked on with JUCE's path functions: a juce::String
// holding such bytes steps over them one way and cuts them another, so
// getParentDirectory, getSiblingFile and getFileName give paths that do not
// exist. Opening such a folder once gives a path to it that is plain ASCII
// (/proc/self/fd/N), under which every path function works; a folder whose
// path is UTF-8 is used as it is.

#include <juce_core/juce_core.h>

class ReachableFolder
{
public:
    explicit ReachableFolder (const juce::File& folder);
    ~ReachableFolder();

    // Whether the folder was opened, its path not being UTF-8.
    bool isOpened() const noexcept { return descriptor >= 0; }

    // The named file in the folder, by a path JUCE's path functions handle
    // (the folder's own path when it was not opened).
    juce::File getChildFile (const juce::String& name) const;

private:
    juce::File folder;
    int descriptor = -1;

    JUCE_DECLARE_NON_COPYABLE (ReachableFolder)
};
