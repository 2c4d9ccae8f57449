#pragma once

// A disk that refuses to put one file in place, as a full one does (ENOSPC),
// until the test lets it take it again; other files are written as usual.
// It counts the writes of that file that were tried. Installed for the
// writer (atomicFile) while the object lives.

#include "model/AtomicFile.h"

#include <atomic>
#include <cerrno>

namespace testSupport
{
class RefusingDisk : public atomicFile::SystemCalls
{
public:
    explicit RefusingDisk (const juce::File& refusedTarget) : fileName (refusedTarget.getFileName())
    {
        atomicFile::setSystemCalls (this);
    }

    ~RefusingDisk() override { atomicFile::setSystemCalls (nullptr); }

    // Every write ends in this rename: one call per write tried.
    int rename (const char* from, const char* to) override
    {
        if (juce::File (juce::String::fromUTF8 (to)).getFileName() != fileName)
            return SystemCalls::rename (from, to);

        ++attempts;
        whileWriting();
        if (refusing)
        {
            errno = ENOSPC;
            return -1;
        }
        return SystemCalls::rename (from, to);
    }

    // Runs inside each write of the file, before it is put in place.
    virtual void whileWriting() {}

    std::atomic<bool> refusing { true };
    std::atomic<int> attempts { 0 };

    // The writer's sentence for ENOSPC.
    static constexpr const char* problem = "There is not enough space left on the disk.";

private:
    const juce::String fileName;

    JUCE_DECLARE_NON_COPYABLE (RefusingDisk)
};
} // namespace testSupport
