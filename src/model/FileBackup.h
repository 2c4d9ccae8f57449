#pragma once

#include <juce_core/juce_core.h>

namespace fileBackup
{
// Keeps a copy of a file that is about to be replaced: "<name>.bak", or
// "<name>.bak2", "<name>.bak3", ... when earlier copies exist, so no earlier
// copy is ever overwritten. When one of the existing copies already holds the
// same bytes, no further copy is made. Returns the copy that now holds the
// file's contents; juce::File() when the file is not a regular file or
// cannot be read or copied.
juce::File keepNumberedCopy (const juce::File& file);

// Renames what lies at the path (a FIFO, a device, a link to one: anything
// that cannot be copied) to the first free numbered name of the same scheme.
// Returns the new name; juce::File() when it could not be moved.
juce::File moveAside (const juce::File& file);

// Whether keepNumberedCopy found or made a copy.
bool keepCopyOf (const juce::File& file);
} // namespace fileBackup
