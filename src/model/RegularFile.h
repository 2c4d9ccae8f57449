#pragma once

// Reading a file from outside the program without trusting what lies at its
// path. Only a regular file (after following links) is opened, without
// waiting (a FIFO would block the open), and at most limit + 1 bytes are read,
// so a link to /dev/zero or a growing file cannot exhaust memory and a FIFO
// cannot freeze the program. Every reader of the program's files goes
// through here.

#include <juce_core/juce_core.h>

namespace regularFile
{
enum class Status
{
    read,          // bytes hold the whole file (possibly empty)
    missing,       // nothing at the path
    notRegular,    // a folder, FIFO, device or socket
    tooLarge,      // more than the limit
    noPermission,  // its mode bits (or the system) deny reading
    unreadable     // opening or reading failed
};

struct Contents
{
    Status status = Status::missing;
    juce::MemoryBlock bytes;
};

Contents read (const juce::File& file, juce::int64 limit);

// A regular file is there, after following links.
bool isRegular (const juce::File& file);

// The file exists but its mode bits give no one read permission, or the
// system refuses it. Checked on the bits, so it holds for root too.
bool lacksReadPermission (const juce::File& file);

// The bytes as text, read as juce::File::loadFileAsString reads a file: a
// byte-order mark at the start is skipped, and bytes that are not UTF-8 are
// taken as Windows-1252.
juce::String toText (const juce::MemoryBlock& bytes);

// Whether the text toText makes of the bytes ends before they do: a
// juce::String ends at its first NUL character, so whatever follows a NUL
// byte (or a NUL unit of UTF-16 text) is never read, and an odd last byte of
// UTF-16 text is dropped. What is past the text survives only in a copy.
bool textEndsBeforeTheBytes (const juce::MemoryBlock& bytes);

// Whether the bytes are strictly UTF-8 (utf8::isWellFormed; a byte-order
// mark is a character like any other).
bool isWellFormedUtf8 (const juce::MemoryBlock& bytes);

// Why a file was not read, as the end of the sentence "The file ... ".
juce::String describe (Status status, juce::int64 limit);
} // namespace regularFile
