#pragma once

// Reads the small XML files users exchange (kit files, instrument files):
// files from elsewhere, so they are size-checked and guarded before the
// framework's parser sees them, and their root name is compared exactly.

#include <juce_core/juce_core.h>

#include <memory>

namespace exchangeFile
{
// Far above any kit or instrument file (a kit file is about 3 KB).
inline constexpr juce::int64 maxBytes = 64 * 1024;

struct ReadResult
{
    std::unique_ptr<juce::XmlElement> root; // null when the file was refused
    juce::String problem;                   // why, as the end of a sentence
};

// The document's root element, or null with a reason: the file is missing,
// larger than maxBytes, unreadable, not guarded-parseable XML, or its root
// is not named expectedRoot.
ReadResult readRoot (const juce::File& file, const juce::String& expectedRoot);
} // namespace exchangeFile
