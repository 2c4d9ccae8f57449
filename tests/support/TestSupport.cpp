/*
 * Helpers shared by the tests. They read the HOME that the test entry point set, run the JUCE
 * message loop in short slices until a condition holds or time runs out, inspect files and images,
 * and guard blocking code with a watchdog thread. Deadline pairs a mutex, a condition variable and
 * a done flag, so its destructor can wake and join the watchdog before the timeout ends the
 * process.
 */
#include "TestSupport.h"

#include <chrono>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>

namespace testSupport
{
juce::File temporaryHome()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
}

bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    auto* messageManager = juce::MessageManager::getInstance();

    // The condition is checked before each slice. One that is already true returns true without
    // running the loop, and the clock is read only after a false check.
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;
        // Slices of 5 ms let the condition be checked often while the loop still delivers
        // messages.
        messageManager->runDispatchLoopUntil (5);
    }
    return true;
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

int modeOf (const juce::File& file)
{
    struct stat info {};
    ::stat (file.getFullPathName().toRawUTF8(), &info);
    // The mask 07777 drops the file-type bits and keeps permission, set-id and sticky bits, so a
    // regular file with mode 0644 gives 0644 (420 decimal). When stat fails, info stays zeroed and
    // the result is 0.
    return (int) (info.st_mode & 07777);
}

bool writeOldFiles (const juce::File& folder, std::initializer_list<const char*> names, const juce::String& text,
                    juce::RelativeTime age)
{
    const auto time = juce::Time::getCurrentTime() - age;
    bool written = true;

    for (const auto* name : names)
    {
        const auto file = folder.getChildFile (name);
        // written comes last so every file is still tried after one fails. The first && skips
        // setting the time of a file that could not be written.
        written = file.replaceWithText (text) && file.setLastModificationTime (time) && written;
    }

    return written;
}

Deadline::Deadline (int milliseconds, std::string what)
    : watchdog ([this, milliseconds, what = std::move (what)] {
          std::unique_lock<std::mutex> lock (mutex);
          // wait_for with a predicate returns false only when the time ran out with done still
          // false. The predicate also covers a destructor that set done before the wait began.
          if (! ended.wait_for (lock, std::chrono::milliseconds (milliseconds), [this] { return done; }))
          {
              std::fprintf (stderr, "FAILED: %s did not return within %d ms\n", what.c_str(), milliseconds);
              std::fflush (stderr);
              // _Exit ends the process at once, without running destructors or exit handlers.
              std::_Exit (1);
          }
      })
{
}

Deadline::~Deadline()
{
    {
        // done is set under the mutex so the watchdog cannot miss it between checking the
        // predicate and starting to wait. join then waits for the watchdog to return before the
        // members are destroyed.
        const std::lock_guard<std::mutex> lock (mutex);
        done = true;
    }
    ended.notify_all();
    watchdog.join();
}

void pumpMessagesFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    // Images of a different size or origin differ at once; otherwise the pixels are compared row
    // by row, stopping at the first mismatch.
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

} // namespace testSupport
