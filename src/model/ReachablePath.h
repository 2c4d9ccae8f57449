#pragma once

// A path whose bytes are not UTF-8 (a HOME named on a system with another
// encoding) cannot be worked on with JUCE's path functions: a juce::String
// holding such bytes counts its characters one way and cuts them another,
// so getParentDirectory, getSiblingFile, getFileName and createDirectory
// give paths that do not exist. Such a path is reached instead through its
// nearest existing folder, opened once for the whole run: below
// "/proc/self/fd/N" the rest of the path is plain UTF-8 and every path
// function works. A UTF-8 path is used as it is.

#include <juce_core/juce_core.h>

namespace reachablePath
{
// The same file or folder, by a path JUCE's path functions handle.
juce::File of (const juce::File& file);

// The path as the system names it (what the user and other programs know),
// for a file reached through an opened folder; others as they are.
juce::File asNamed (const juce::File& file);

// The path as asNamed gives it, as text a message can show: each byte that
// is not part of a well-formed UTF-8 character is shown as U+FFFD. Every
// message that names a file or folder puts its path in by this.
juce::String shownName (const juce::File& file);
} // namespace reachablePath
