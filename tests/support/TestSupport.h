#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>

namespace testSupport
{
// The temporary folder that HOME points at for this test process.
juce::File temporaryHome();

// Runs the message loop until the condition holds or the timeout passes;
// returns whether the condition held.
bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 2000);

// Runs the message loop for the given time.
void pumpMessagesFor (int milliseconds);

// A file's bytes (empty when it cannot be read) and its permission bits.
juce::MemoryBlock bytesOf (const juce::File& file);
int modeOf (const juce::File& file);

// Whether two images have the same size and pixels.
bool samePixels (const juce::Image& a, const juce::Image& b);

// Writes each named file in the folder with the text, last modified the
// given time ago (leftovers of an earlier run, say); false when one failed.
bool writeOldFiles (const juce::File& folder, std::initializer_list<const char*> names, const juce::String& text,
                    juce::RelativeTime age);

// A watchdog for code that must not block (reading a FIFO, a device): when
// the guarded scope has not ended within the time, the test process fails
// at once with the message instead of hanging or running out of memory.
class Deadline
{
public:
    Deadline (int milliseconds, std::string what);
    ~Deadline();

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog;
};
} // namespace testSupport
