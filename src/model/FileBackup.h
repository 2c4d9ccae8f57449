#pragma once

#include <juce_core/juce_core.h>

namespace fileBackup
{
// Keeps a copy of a file that is about to be replaced: "<name>.bak", or
// "<name>.bak2", "<name>.bak3", ... when earlier copies exist, so no earlier
// copy is ever overwritten. When one of the existing copies already holds the
// same bytes, no further copy is made. Returns whether a copy with the file's
// contents now exists; false when the file cannot be read or copied.
bool keepCopyOf (const juce::File& file);
} // namespace fileBackup
