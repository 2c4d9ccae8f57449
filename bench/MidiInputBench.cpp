// The input path's cost and safety: passing one routed-away note-on from
// handleIncomingMidiMessage to the output, next to a bare forwarder that
// takes a lock and calls the port; and a flood of 10,000 messages a second
// for one second from another thread while the editor's timer sends its
// queue, counting forwarded messages that were lost or came out of order;
// and forwarding while another thread writes the learned map over a disk
// whose every sync takes 100 ms.
//
// The editor reads and writes its data and map files under HOME, so HOME
// points at a temporary folder while one exists here.

#include "editor/MainComponent.h"
#include "model/AtomicFile.h"
#include "model/Constants.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
class CountingPort : public MidiOutputPort
{
public:
    void sendMessageNow (const juce::MidiMessage& message) override
    {
        benchmark::DoNotOptimize (message.getRawData());
        ++count;
    }
    juce::String getName() const override { return "counting"; }
    long long count = 0;
};

// Records the forwarded controllers' values and counts system-exclusive
// messages from the timer.
class FloodPort : public MidiOutputPort
{
public:
    void sendMessageNow (const juce::MidiMessage& message) override
    {
        const std::lock_guard<std::mutex> lock (recordLock);
        if (message.isController())
            values.push_back (message.getControllerValue() | (message.getControllerNumber() << 7));
        else
            ++others;
    }
    juce::String getName() const override { return "flood"; }

    std::mutex recordLock;
    std::vector<int> values;
    int others = 0;
};

// An editor in a temporary HOME, torn down with the folder.
class EditorInTemporaryHome
{
public:
    EditorInTemporaryHome()
    {
        const char* home = std::getenv ("HOME");
        savedHome = home != nullptr ? home : "";
        setenv ("HOME", folder.getFile().getFullPathName().toRawUTF8(), 1);
        folder.getFile().createDirectory();
        editor = std::make_unique<MainComponent>();
        editor->stopTimer();
        editor->currentKit = editor->kitList[0].get();
    }

    ~EditorInTemporaryHome()
    {
        editor.reset();
        setenv ("HOME", savedHome.toRawUTF8(), 1);
        folder.getFile().deleteRecursively();
    }

    juce::TemporaryFile folder;
    juce::String savedHome;
    std::unique_ptr<MainComponent> editor;
};

void setMidiSettings (int deviceChannel, int filter, int routing)
{
    config::midiOutChannel = (std::uint8_t) deviceChannel;
    config::midiInChannel = (std::uint8_t) filter;
    config::midiInMap = (std::uint8_t) routing;
}

void BM_ForwardRoutedAwayNoteOn (benchmark::State& state)
{
    EditorInTemporaryHome home;
    auto port = std::make_unique<CountingPort>();
    auto* counting = port.get();
    home.editor->midiOutput = std::move (port);
    setMidiSettings (10, 0, 1); // own channel: everything goes on
    const auto noteOn = juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100);

    for (auto _ : state)
        home.editor->handleIncomingMidiMessage (nullptr, noteOn);

    state.counters["sent"] = (double) counting->count;
    setMidiSettings (0, 0, 0);
}

void BM_BareForwarder (benchmark::State& state)
{
    juce::CriticalSection lock;
    std::unique_ptr<MidiOutputPort> port = std::make_unique<CountingPort>();
    const auto noteOn = juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100);

    for (auto _ : state)
    {
        const juce::ScopedLock hold (lock);
        port->sendMessageNow (noteOn);
    }
}

// A busy disk: every sync of a write lasts 100 ms.
class SlowSync : public atomicFile::SystemCalls
{
public:
    int fsync (int fd) override
    {
        ++syncs;
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        return SystemCalls::fsync (fd);
    }
    std::atomic<int> syncs { 0 };
};

// Forwarding times in whole microseconds, the last bucket holding 10 ms and more.
class LatencyHistogram
{
public:
    void add (std::chrono::steady_clock::duration time)
    {
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds> (time).count();
        ++buckets[(size_t) std::clamp<long long> (micros, 0, (long long) buckets.size() - 1)];
        slowest = std::max (slowest, time);
        ++count;
    }

    // The time in microseconds that the given share of the messages took at most.
    double quantileMicroseconds (double share) const
    {
        const auto wanted = (long long) std::ceil (share * (double) count);
        long long seen = 0;
        for (size_t micros = 0; micros < buckets.size(); ++micros)
            if ((seen += buckets[micros]) >= wanted)
                return (double) micros;
        return (double) buckets.size();
    }

    long long countFrom (int micros) const
    {
        long long total = 0;
        for (size_t i = (size_t) micros; i < buckets.size(); ++i)
            total += buckets[i];
        return total;
    }

    std::chrono::steady_clock::duration slowest {};

private:
    std::vector<long long> buckets = std::vector<long long> (10001);
    long long count = 0;
};

// The update's map write runs again and again on another thread, as after a
// learn, while this thread forwards routed-away note-ons; each message's
// forwarding time is measured. While the write held the MIDI lock, a message
// arriving during it waited for both 100 ms syncs; now 999 messages in 1000
// must take under 1 ms (the slowest few are the scheduler's, on a busy
// machine), and the slowest is reported.
void BM_ForwardWhileTheMapIsWritten (benchmark::State& state)
{
    EditorInTemporaryHome home;
    auto& editor = *home.editor;
    auto port = std::make_unique<CountingPort>();
    auto* counting = port.get();
    editor.midiOutput = std::move (port);
    setMidiSettings (10, 0, 1);
    const auto noteOn = juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100);

    SlowSync slowSync;
    atomicFile::setSystemCalls (&slowSync);

    std::atomic<bool> stop { false };
    std::atomic<int> writes { 0 };
    std::thread messageThread ([&]
    {
        while (! stop)
        {
            {
                const juce::ScopedLock lock (editor.midiLock);
                editor.midiMapUnwritten = true;
            }
            editor.handleAsyncUpdate();
            ++writes;
        }
    });

    while (slowSync.syncs == 0)
        std::this_thread::yield();

    LatencyHistogram times;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        editor.handleIncomingMidiMessage (nullptr, noteOn);
        times.add (std::chrono::steady_clock::now() - start);
    }

    stop = true;
    messageThread.join();
    atomicFile::setSystemCalls (nullptr);

    const auto within = times.quantileMicroseconds (0.999);
    state.counters["p999Microseconds"] = within;
    state.counters["slowestMicroseconds"] = std::chrono::duration<double, std::micro> (times.slowest).count();
    state.counters["over1ms"] = (double) times.countFrom (1000);
    state.counters["mapWrites"] = (double) writes;
    state.counters["sent"] = (double) counting->count;
    setMidiSettings (0, 0, 0);

    if (within >= 1000.0)
        state.SkipWithError ("messages waited 1 ms or more while the map was written");
}

void BM_FloodWhileTheTimerTicks (benchmark::State& state)
{
    constexpr int messagesPerSecond = 10000;

    for (auto _ : state)
    {
        EditorInTemporaryHome home;
        auto port = std::make_unique<FloodPort>();
        auto* flood = port.get();
        home.editor->midiOutput = std::move (port);
        setMidiSettings (10, 0, 1);

        // Ten parameter-sized messages for the timer to send meanwhile.
        const juce::uint8 body[] = { 0x31, 0x3E, 0x56, 0x09, 0x00, 0x00, 0x00, 0x01 };
        for (int i = 0; i < 10; ++i)
            home.editor->sysExQueue.push (juce::MidiMessage::createSysExMessage (body, sizeof (body)));
        home.editor->startTimer (100);

        std::atomic<bool> finished { false };
        std::thread input ([&]
        {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < messagesPerSecond; ++i)
            {
                std::this_thread::sleep_until (start + std::chrono::microseconds (i * 1000000 / messagesPerSecond));
                home.editor->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, (i >> 7) & 0x7F, i & 0x7F));
            }
            finished = true;
        });

        while (! finished)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        input.join();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        home.editor->stopTimer();

        int reordered = 0;
        for (size_t i = 1; i < flood->values.size(); ++i)
            if (flood->values[i] != flood->values[i - 1] + 1)
                ++reordered;

        state.counters["forwarded"] = (double) flood->values.size();
        state.counters["lost"] = (double) (messagesPerSecond - (int) flood->values.size());
        state.counters["reordered"] = (double) reordered;
        state.counters["timerSends"] = (double) flood->others;
        setMidiSettings (0, 0, 0);
    }
}
} // namespace

BENCHMARK (BM_ForwardRoutedAwayNoteOn);
BENCHMARK (BM_BareForwarder);
BENCHMARK (BM_ForwardWhileTheMapIsWritten)->UseRealTime()->MinTime (1.0);
BENCHMARK (BM_FloodWhileTheTimerTicks)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
