#include "support/EditorInputFixture.h"
#include "support/RefusingDisk.h"

#include "TestSupport.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// A map the disk refuses is tried again after a pause of at least two
// seconds, by a timer, however much MIDI arrives meanwhile (clock alone is
// 24 messages a beat): a full or slow disk costs one attempt per pause, not
// one per message. Nothing learned meanwhile is lost once the disk takes it.
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Notes when each write of the map was tried, and whether midiLock was held
// by anyone then (asked from another thread, as the input thread would).
class DiskWatchingTheLock : public testSupport::RefusingDisk
{
public:
    DiskWatchingTheLock (const juce::File& mapFile, juce::CriticalSection& lockToWatch)
        : RefusingDisk (mapFile), lock (lockToWatch)
    {
    }

    void whileWriting() override
    {
        times.push_back (Clock::now());
        std::thread other ([this] {
            if (lock.tryEnter())
                lock.exit();
            else
                lockWasHeld = true;
        });
        other.join();
    }

    std::vector<Clock::time_point> times; // message thread
    bool lockWasHeld = false;

private:
    juce::CriticalSection& lock;
};

// What an input port sends while a song plays: timing clock, active
// sensing, notes, a pitch wheel and a controller (learned once, as 30, for
// the target set before the flood, then turning that knob).
const juce::MidiMessage floodMessages[] {
    juce::MidiMessage::midiClock(),
    juce::MidiMessage (0xFE),
    juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90),
    juce::MidiMessage::midiClock(),
    juce::MidiMessage::controllerEvent (1, 30, 64),
    juce::MidiMessage (0xFE),
    juce::MidiMessage::noteOff (1, 60),
    juce::MidiMessage::pitchWheel (1, 9000),
};

// Those messages, one every 200 microseconds from an input thread of their
// own, until stopped (at the latest when it goes).
class Flood
{
public:
    explicit Flood (MainComponent& editor)
        : input ([this, &editor] {
              for (size_t i = 0; ! stopped; ++i)
              {
                  editor.handleIncomingMidiMessage (nullptr, floodMessages[i % std::size (floodMessages)]);
                  ++delivered;
                  std::this_thread::sleep_for (200us);
              }
          })
    {
    }

    ~Flood() { stop(); }

    void stop()
    {
        stopped = true;
        if (input.joinable())
            input.join();
    }

    std::atomic<int> delivered { 0 };

private:
    std::atomic<bool> stopped { false };
    std::thread input;
};

class WaitAfterARefusedMapWrite : public testSupport::EditorInputFixture
{
protected:
    static juce::File mapFile() { return global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml"); }

    void makeLearnTarget (juce::Component& control)
    {
        editor->setMidiLearnMode (true);
        editor->handlePress (&control, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    }

    // Runs the message loop (async updates, timers) until the condition
    // holds or the time is up.
    template <typename Condition>
    static void pumpUntil (Clock::time_point end, Condition condition)
    {
        while (! condition() && Clock::now() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    int mapMessages() const
    {
        int count = 0;
        for (const auto& message : ui->messages)
            count += message.text.contains ("MIDI map") ? 1 : 0;
        return count;
    }

    static long long millisecondsBetween (Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds> (to - from).count();
    }
};

} // namespace

TEST_F (WaitAfterARefusedMapWrite, AFloodOfMessagesTriesNoWriteAndTheTimerSavesEverythingLearned)
{
    const testSupport::Deadline deadline (30000, "retrying a refused map");
    DiskWatchingTheLock disk (mapFile(), editor->midiLock);

    makeLearnTarget (editor->snareDecaySlider);
    deliver (juce::MidiMessage::controllerEvent (1, 20, 1));
    runUpdate();
    ASSERT_EQ (disk.attempts, 1) << "the learn's update tried the write";
    ASSERT_EQ (mapMessages(), 1);

    // Learned during the pause: the flood's controller 30.
    makeLearnTarget (editor->snareTuneSlider);

    Flood flood (*editor);

    // Well inside the pause: nothing but the first attempt.
    pumpUntil (disk.times[0] + 1500ms, [] { return false; });
    const auto checkedAt = Clock::now();
    EXPECT_EQ (disk.attempts, 1) << flood.delivered << " messages in " << millisecondsBetween (disk.times[0], checkedAt) << " ms";
    EXPECT_GT (flood.delivered, 100);
    EXPECT_EQ (editor->snareTuneSlider.mappedCC.load(), 30) << "learned in memory meanwhile";

    // With no MIDI coming in, and still refused: the timer tries again by
    // itself, once per pause, and tells no more.
    flood.stop();
    pumpUntil (disk.times[0] + 6s, [&] { return disk.attempts >= 2; });
    ASSERT_EQ (disk.attempts, 2);
    disk.refusing = false;
    pumpUntil (disk.times[1] + 6s, [&] { return disk.attempts >= 3; });

    ASSERT_EQ (disk.attempts, 3);
    EXPECT_GE (millisecondsBetween (disk.times[0], disk.times[1]), 2000);
    EXPECT_GE (millisecondsBetween (disk.times[1], disk.times[2]), 2000);
    EXPECT_FALSE (disk.lockWasHeld) << "written outside midiLock";
    EXPECT_EQ (mapMessages(), 1);

    const auto text = mapFile().loadFileAsString();
    EXPECT_TRUE (text.contains ("<decay cc=\"20\"")) << text;
    EXPECT_TRUE (text.contains ("<tune cc=\"30\"")) << text;

    // The write that worked ended the pause: the next learn is saved by its own update.
    makeLearnTarget (editor->kickTuneSlider);
    deliver (juce::MidiMessage::controllerEvent (1, 40, 1));
    runUpdate();
    EXPECT_EQ (disk.attempts, 4);
    EXPECT_TRUE (mapFile().loadFileAsString().contains ("<tune cc=\"40\"")) << mapFile().loadFileAsString();
}

TEST_F (WaitAfterARefusedMapWrite, MappingMenuEditsDuringThePauseAreSavedByTheRetry)
{
    testSupport::RefusingDisk disk (mapFile());

    makeLearnTarget (editor->snareDecaySlider);
    deliver (juce::MidiMessage::controllerEvent (1, 20, 1));
    runUpdate();
    ASSERT_EQ (disk.attempts, 1);

    // "Absolute" from the control's mapping menu: changed in memory, not written yet.
    editor->handlePress (&editor->snareDecaySlider, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    ui->answerMenu (12);
    EXPECT_EQ (disk.attempts, 1);

    disk.refusing = false;
    editor->midiMapRetry.retryNow();
    EXPECT_EQ (disk.attempts, 2);
    EXPECT_TRUE (mapFile().loadFileAsString().contains ("<decay cc=\"20\" type=\"1\"/>")) << mapFile().loadFileAsString();
    EXPECT_EQ (mapMessages(), 1);
}
