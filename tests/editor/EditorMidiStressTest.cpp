#include "support/EditorInFreshHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// The MIDI path under load: two input threads feed notes, controllers, sysex
// fragments and system messages while the message thread sends from the
// queue, switches kits and swaps both devices. Everything the input port
// handed to the editor must reach the outputs, in order per thread; sends
// never overlap; no callback runs after its port is gone.

using namespace std::chrono_literals;

namespace
{
constexpr int deviceChannel = 10;
constexpr int forwardChannel = 3;    // routing to a fixed channel away from the device's: all is forwarded
constexpr int messagesPerSecond = 10000; // per feeding thread
constexpr auto feedTime = 2s;
constexpr int messagesPerThread = messagesPerSecond * 2;

using Bytes = std::vector<int>;

Bytes bytesOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
}

juce::MidiMessage raw (std::initializer_list<juce::uint8> bytes)
{
    const std::vector<juce::uint8> data (bytes);
    return juce::MidiMessage (data.data(), (int) data.size());
}

// Message `i` of thread `t`. The first data byte carries the thread in bit 6,
// so what comes out can be told apart by thread; the rest varies with i.
juce::MidiMessage feedMessage (int t, int i)
{
    const auto tag = (juce::uint8) ((t << 6) | ((i >> 7) & 0x3F));
    const auto low = (juce::uint8) (i & 0x7F);
    const auto channel = (juce::uint8) ((i >> 3) & 0x0F);

    switch (i % 8)
    {
        case 0:  return raw ({ (juce::uint8) (0x90 | channel), tag, low });     // note on
        case 1:  return raw ({ (juce::uint8) (0x80 | channel), tag, low });     // note off
        case 2:  return raw ({ (juce::uint8) (0xB0 | channel), tag, low });     // controller
        case 3:  return raw ({ 0xF0, 0x7D, tag, low });                         // first part of a sysex
        case 4:  return raw ({ 0xF2, tag, low });                               // song position
        case 5:  return raw ({ 0xF8 });                                         // clock
        case 6:  return raw ({ (juce::uint8) (0xE0 | channel), tag, low });     // pitch bend
        default: return raw ({ 0xF0, 0x7D, tag, low, 0xF7 });                   // whole sysex
    }
}

bool isSysEx (const Bytes& b) { return ! b.empty() && b[0] == 0xF0; }
bool isClock (const Bytes& b) { return b.size() == 1 && b[0] == 0xF8; }

// A message the queue sends: sysex numbered k.
juce::MidiMessage queued (int k)
{
    return raw ({ 0xF0, 0x7D, 0x55, (juce::uint8) ((k >> 7) & 0x7F), (juce::uint8) (k & 0x7F), 0xF7 });
}

std::optional<int> queuedNumber (const Bytes& b)
{
    if (b.size() == 6 && b[0] == 0xF0 && b[1] == 0x7D && b[2] == 0x55)
        return (b[3] << 7) | b[4];
    return std::nullopt;
}

// What the editor is expected to send on for a message the input delivered:
// channel messages re-channelled, system messages as they are, sysex not at all.
std::optional<Bytes> forwardedForm (const juce::MidiMessage& delivered)
{
    auto b = bytesOf (delivered);
    if (isSysEx (b))
        return std::nullopt;
    if (b[0] < 0xF0)
        b[0] = (b[0] & 0xF0) | (forwardChannel - 1);
    return b;
}
} // namespace

TEST (EditorMidiStress, FeedingTwoThreadsWhileSendingSwitchingKitsAndSwappingDevices)
{
    testSupport::EditorInFreshHome home;
    auto& devices = home.devices;
    auto& editor = *home.editor;

    for (const auto* suffix : { "a", "b" })
    {
        devices.addOutput (juce::String ("Drum Out ") + suffix, juce::String ("out-") + suffix);
        devices.addInput (juce::String ("Keys ") + suffix, juce::String ("in-") + suffix);
    }

    // As at start-up: the library is loaded before any kit is shown.
    editor.loadFromFile();
    home.ui->dropWaiting();

    editor.settingsFile.setValue (ConfigPropertyNames::midiOutChannel, deviceChannel);
    editor.settingsFile.setValue (ConfigPropertyNames::midiInChannel, 0);
    editor.settingsFile.setValue (ConfigPropertyNames::midiInMap, forwardChannel + 1);

    std::mutex currentMutex;
    std::shared_ptr<testSupport::FakeInputDevice> currentInput;
    std::vector<std::shared_ptr<testSupport::FakeOutputRecord>> outputs; // in the order opened
    std::vector<std::shared_ptr<testSupport::FakeInputDevice>> inputs;

    int swaps = 0;
    auto swapDevices = [&]
    {
        const juce::String suffix = swaps % 2 == 0 ? "a" : "b";
        editor.settingsFile.setValue (ConfigPropertyNames::midiOutDeviceId, "out-" + suffix);
        editor.settingsFile.setValue (ConfigPropertyNames::midiOutDeviceName, "Drum Out " + suffix);
        editor.settingsFile.setValue (ConfigPropertyNames::midiInDeviceId, "in-" + suffix);
        editor.settingsFile.setValue (ConfigPropertyNames::midiInDeviceName, "Keys " + suffix);
        editor.loadSettings();
        ++swaps;

        auto output = devices.lastOutput ("out-" + suffix);
        auto input = devices.lastInput ("in-" + suffix);
        ASSERT_NE (output, nullptr);
        ASSERT_NE (input, nullptr);
        output->sendDurationMicroseconds = 5; // long enough for unserialised sends to meet
        outputs.push_back (output);
        inputs.push_back (input);

        const std::lock_guard<std::mutex> lock (currentMutex);
        currentInput = input;
    };

    swapDevices();
    ASSERT_FALSE (testing::Test::HasFatalFailure());

    // Each thread feeds at its pace and keeps what the port handed to the editor.
    std::vector<juce::MidiMessage> delivered[2];
    int fed[2] = { 0, 0 };
    const auto start = std::chrono::steady_clock::now();

    auto feed = [&] (int t)
    {
        for (int i = 0; i < messagesPerThread; ++i)
        {
            if (i % 10 == 0)
                std::this_thread::sleep_until (start + std::chrono::microseconds ((long long) i * 1000000 / messagesPerSecond));

            std::shared_ptr<testSupport::FakeInputDevice> input;
            {
                const std::lock_guard<std::mutex> lock (currentMutex);
                input = currentInput;
            }

            const auto message = feedMessage (t, i);
            ++fed[t];
            if (input->deliver (message))
                delivered[t].push_back (message);
        }
    };

    std::thread feeders[] = { std::thread (feed, 0), std::thread (feed, 1) };

    // The message thread: the queue's timer, kit switches and device swaps,
    // with the async updates pumped in between.
    const std::vector<kits::Kit*> kitsToShow { editor.kitList.front().get(), editor.kitList[1].get(),
                                               editor.kitList.back().get() };
    // Questions about pending changes stay unanswered; the attempt still runs.
    int queuedCount = 0, kitSwitches = 0, kitAttempts = 0, ticks = 0;
    auto lastSwap = start, lastKitSwitch = start;

    while (std::chrono::steady_clock::now() - start < feedTime + 50ms)
    {
        editor.sysExQueue.push (queued (queuedCount++));
        editor.timerCallback();
        ++ticks;

        const auto now = std::chrono::steady_clock::now();
        if (now - lastKitSwitch >= 40ms)
        {
            auto* next = kitsToShow[(size_t) (kitSwitches % (int) kitsToShow.size())];
            editor.setKit (next);
            ++kitAttempts;
            if (editor.currentKit == next)
                ++kitSwitches;
            lastKitSwitch = now;
        }
        if (now - lastSwap >= 100ms)
        {
            swapDevices();
            lastSwap = now;
        }

        editor.handleUpdateNowIfNeeded();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    for (auto& feeder : feeders)
        feeder.join();

    while (! editor.sysExQueue.empty())
        editor.timerCallback();

    // What reached the outputs, in order: each swap closes the input first,
    // so every output holds only what came after the one before.
    std::vector<Bytes> forwarded[2];
    int forwardedClocks = 0;
    std::vector<int> queuedSent;
    for (const auto& output : outputs)
    {
        EXPECT_LE (output->mostSendsAtOnce.load(), 1) << "two sends in flight on " << output->identifier;

        for (const auto& message : output->messages())
        {
            const auto b = bytesOf (message);
            if (const auto k = queuedNumber (b))
                queuedSent.push_back (*k);
            else if (isClock (b))
                ++forwardedClocks;
            else if (b[0] == 0xF2 || (b[0] < 0xF0 && (b[0] & 0x0F) == forwardChannel - 1))
                forwarded[(b[1] >> 6) & 1].push_back (b);
        }
    }

    int deliveredTotal = 0, deliveredClocks = 0;
    for (int t = 0; t < 2; ++t)
    {
        std::vector<Bytes> expected;
        for (const auto& message : delivered[t])
            if (auto b = forwardedForm (message); b.has_value())
            {
                if (isClock (*b))
                    ++deliveredClocks;
                else
                    expected.push_back (*b);
            }

        deliveredTotal += (int) delivered[t].size();
        EXPECT_EQ (fed[t], messagesPerThread);
        EXPECT_EQ (forwarded[t].size(), expected.size()) << "thread " << t;
        EXPECT_TRUE (forwarded[t] == expected) << "thread " << t << ": lost or reordered";
    }
    EXPECT_EQ (forwardedClocks, deliveredClocks);

    // The queue's own messages go out in order, each at most once.
    for (size_t n = 1; n < queuedSent.size(); ++n)
        ASSERT_LT (queuedSent[n - 1], queuedSent[n]);

    // Each swap stops and destroys the input in use before it opens anything.
    juce::String openInput;
    bool stopped = false;
    int swapsChecked = 0;
    for (const auto& line : devices.log->lines())
    {
        const auto id = line.fromLastOccurrenceOf (" ", false, false);
        if (line.startsWith ("open input "))
            openInput = id, stopped = false;
        else if (line == "stop input " + openInput)
            stopped = true;
        else if (line == "destroy input " + openInput)
        {
            EXPECT_TRUE (stopped) << "destroyed unstopped: " << openInput;
            openInput = {};
        }
        else if (line.startsWith ("open output "))
        {
            EXPECT_TRUE (openInput.isEmpty()) << "output opened while " << openInput << " still runs";
            ++swapsChecked;
        }
    }
    EXPECT_EQ (swapsChecked, swaps);

    const int questions = (int) home.ui->questions.size();
    home.editor.reset();
    int callbacksAfterDestruction = 0;
    for (const auto& input : inputs)
    {
        EXPECT_TRUE (input->destroyed.load());
        callbacksAfterDestruction += input->callbacksAfterDestruction.load();
    }
    EXPECT_EQ (callbacksAfterDestruction, 0);

    // Enough happened for the run to mean something.
    EXPECT_GE (swaps, 10);
    EXPECT_GE (kitAttempts, 20);
    EXPECT_GE (kitSwitches, 20);
    // Thousands of messages arrived (how many depends on the machine's speed:
    // what arrives while a device is being replaced is refused).
    EXPECT_GT (deliveredTotal, messagesPerThread / 10);

    std::printf ("[ stress   ] fed %d, delivered %d, forwarded %d (+%d clocks), device swaps %d, kit switches %d of %d, "
                 "timer ticks %d, queued sent %d, pending-changes questions %d\n",
                 fed[0] + fed[1], deliveredTotal, (int) (forwarded[0].size() + forwarded[1].size()), forwardedClocks,
                 swaps, kitSwitches, kitAttempts, ticks, (int) queuedSent.size(), questions);
}
