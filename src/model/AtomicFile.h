#pragma once

// The one way this program writes a file (data file, MIDI map, settings file,
// kit, instrument and patch-name exports): whole or not at all.
//
// The bytes go into a new temporary file beside the target, every write's
// count is checked (a nearly full disk returns short writes, which
// juce::FileOutputStream does not notice), the file is synced and its size
// compared with what was meant, and only then is it renamed over the target.
// On any failure the temporary file is removed and the target is left exactly
// as it was; nothing ever deletes the target first. A target that is a
// symbolic link is written through: its final target is replaced, in that
// file's folder, and the link stays. A target without write permission in
// its mode bits (what the user made read-only) is refused, also when running
// as root.
//
// A replaced file keeps its permission bits and, where the process may set
// them (as root), its owner and group, so a store run as root leaves the
// user's file the user's. A new file gets the bits that opening it with 0666
// under the umask gives.
//
// Temporary files are hidden and never end in the target's extension, so no
// file chooser offers a leftover as an import: ".<name>.temp-<8 hex digits>",
// the name shortened (on a whole UTF-8 character) so that the temporary name
// is never longer than the target's own or 64 bytes, whichever is more, and
// never longer than NAME_MAX. removeStaleTemporaries clears those that an
// interrupted store left behind, and those of the earlier naming
// "<name>_temp<hex>.<extension>".

#include <juce_core/juce_core.h>

#include <cstddef>

namespace atomicFile
{
struct Result
{
    bool written = false;

    // Why not, as a sentence ("The file is read-only."); empty when written.
    juce::String problem;

    explicit operator bool() const noexcept { return written; }
};

Result write (const juce::File& target, const void* data, std::size_t size);
Result write (const juce::File& target, const juce::String& text); // UTF-8, no byte-order mark

// Writes a new file as write does (whole, synced) but only where nothing at
// all lies at the target yet, not even a dangling link: it never replaces
// anything, also when another file appears there meanwhile. The file gets
// exactly the given permission bits. Links are not followed.
Result writeNew (const juce::File& target, const void* data, std::size_t size, int mode);

// Creates an empty file where nothing lies yet (its folders too), with the
// mode the umask gives a new file; anything already there is left as it is.
// Returns whether a file of that name is there now.
bool createEmptyIfMissing (const juce::File& target);

// Whether a write to the target would be let through, asked as the writer
// asks it: the target (after links) is a regular file whose mode bits allow
// writing, or missing, and the folder it would be renamed into can be
// written (on a read-only mount it cannot). Missing folders are fine where
// the nearest existing one can be written, as a store creates them. Writes
// nothing; a full disk shows only when writing.
Result checkWritable (const juce::File& target);

// The element as XmlElement::writeTo would write it to the file, same bytes.
Result writeXml (const juce::File& target,
                 const juce::XmlElement& element,
                 const juce::XmlElement::TextFormat& format = {});

// The bytes writeXml puts into the file.
juce::MemoryBlock xmlBytes (const juce::XmlElement& element, const juce::XmlElement::TextFormat& format = {});

// Whether the name is one of the target's temporary files, of either naming.
bool isTemporaryNameOf (const juce::File& target, const juce::String& fileName);

// Removes the temporary files of the given targets from their folders that
// are older than minimumAge (a store in progress elsewhere is never that
// old). Nothing else is touched. Returns how many were removed.
int removeStaleTemporaries (const juce::Array<juce::File>& targets, juce::RelativeTime minimumAge);

//==============================================================================
// The system calls a write goes through. A test installs its own to make a
// write short, a sync fail or the rename fail; each call behaves like the
// POSIX call of the same name (result and errno).
class SystemCalls
{
public:
    virtual ~SystemCalls() = default;
    virtual long write (int fd, const void* data, std::size_t size);
    virtual int fsync (int fd);
    virtual int rename (const char* from, const char* to);

    // As rename, but failing with EEXIST where anything lies at "to".
    virtual int renameWithoutReplacing (const char* from, const char* to);
};

// Installs calls for the writes that follow; nullptr restores the real ones.
// For tests only: the program never replaces them.
void setSystemCalls (SystemCalls* calls) noexcept;
} // namespace atomicFile
