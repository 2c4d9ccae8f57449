#include "support/EditorInputFixture.h"

#include "TestSupport.h"
#include "model/AtomicFile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The map file a learn changed is written on the message thread while the
// input thread keeps forwarding: a message that arrives during the write's
// sync goes out before the sync ends.
namespace
{
using namespace std::chrono_literals;

// The first sync waits until the test lets it go, or 5 s at most.
class SyncHeldByTheTest : public atomicFile::SystemCalls
{
public:
    int fsync (int fd) override
    {
        if (! started.exchange (true))
        {
            std::unique_lock<std::mutex> lock (mutex);
            endedByRelease = letGo.wait_for (lock, 5s, [this] { return released; });
        }
        return SystemCalls::fsync (fd);
    }

    void release()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            released = true;
        }
        letGo.notify_all();
    }

    std::atomic<bool> started { false };
    bool endedByRelease = false; // read after the write

private:
    std::mutex mutex;
    std::condition_variable letGo;
    bool released = false;
};

struct InstalledSystemCalls
{
    explicit InstalledSystemCalls (atomicFile::SystemCalls& calls) { atomicFile::setSystemCalls (&calls); }
    ~InstalledSystemCalls() { atomicFile::setSystemCalls (nullptr); }
};

class MidiThruDuringMapWrite : public testSupport::EditorInputFixture {};
} // namespace

TEST_F (MidiThruDuringMapWrite, AMessageArrivingDuringTheSyncIsForwardedAtOnce)
{
    const testSupport::Deadline deadline (20000, "forwarding during a map write");

    editor->setMidiLearnMode (true);
    editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    deliver (juce::MidiMessage::controllerEvent (1, 20, 1)); // learned; the update writes it
    output->clear();

    SyncHeldByTheTest calls;
    const InstalledSystemCalls installed (calls);

    bool sawTheSync = false;
    auto forwardTime = std::chrono::steady_clock::duration::max();
    std::thread input ([&]
    {
        const auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (! calls.started && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for (1ms);
        sawTheSync = calls.started;

        const auto start = std::chrono::steady_clock::now();
        editor->handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, 38, (juce::uint8) 99));
        forwardTime = std::chrono::steady_clock::now() - start;
        calls.release();
    });

    runUpdate(); // the write, held in its sync until the message has gone out
    input.join();

    ASSERT_TRUE (sawTheSync) << "the update wrote the map";
    EXPECT_TRUE (calls.endedByRelease) << "the message waited for the write to end";
    EXPECT_LT (forwardTime, 1s);
    ASSERT_EQ (output->messages().size(), 1u);
    EXPECT_EQ (bytes (output->messages()[0]), (std::vector<int> { 0x99, 38, 99 }));
    EXPECT_TRUE (mapFileText().contains ("<decay cc=\"20\" type=\"0\"/>")) << mapFileText();
}
