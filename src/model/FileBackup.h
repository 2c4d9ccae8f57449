#pragma once

#include <juce_core/juce_core.h>

namespace fileBackup
{
// The largest file a copy is kept of: four times the largest file the
// program reads. A larger one is never read into memory, so never replaced.
inline constexpr juce::int64 largestCopy = 256 * 1024 * 1024;

// Keeps a copy of a file that is about to be replaced: "<name>.bak", or
// "<name>.bak2", "<name>.bak3", ... when earlier copies exist, so no earlier
// copy is ever overwritten. When one of the existing copies already holds the
// same bytes, no further copy is made. The copy is written by the one writer
// (atomicFile::writeNew): whole and synced, with the file's permission bits,
// or not at all. Returns the copy that now holds the file's contents whole;
// juce::File() when the file is not a regular file, cannot be read whole, or
// no complete copy could be written (a full disk): then nothing is left of
// the attempt, and the caller must leave the file as it is.
juce::File keepNumberedCopy (const juce::File& file);

// Renames what lies at the path (a FIFO, a device, a link to one: anything
// that cannot be copied) to the first free numbered name of the same scheme.
// Returns the new name; juce::File() when it could not be moved.
juce::File moveAside (const juce::File& file);

// Whether keepNumberedCopy found or made a copy.
bool keepCopyOf (const juce::File& file);
} // namespace fileBackup
