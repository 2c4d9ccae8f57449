/*
 * Tests the editor's loadSettings against fake MIDI devices and a recording UI. Each test builds a
 * fresh editor, writes device keys into its in-memory settings through store, then calls
 * loadSettings and checks the status label, any error box, which devices are held, and the config
 * atomics. Two tests run a second thread that plays input or sends output while loadSettings swaps
 * devices. They check the logged order of device events, that midiLock is free at each stop or
 * destroy, and that no message is lost or split. The last tests cover a settings path that cannot
 * be written.
 */
#include "support/EditorInFreshHome.h"

#include "editor/SettingsFileOptions.h"

#include <gtest/gtest.h>

#include <thread>

using testSupport::EditorInFreshHome;

namespace
{
// The six device settings of one case, as strings exactly as they are stored; an empty field means
// that key is not written.
struct Stored
{
    juce::String outId, outName, outChannel, inId, inName, inChannel;
};

// Writes only the nonempty fields. Nothing is removed, so a later store with an empty field keeps
// the value written before, and a default Stored leaves the fresh settings untouched.
void store (MainComponent& editor, const Stored& s)
{
    auto& settings = editor.settingsFile;
    // Pairs of references, so the strings are not copied; the array only lives for the loop below.
    const std::pair<const juce::String&, const juce::String&> values[] {
        { ConfigPropertyNames::midiOutDeviceId, s.outId },   { ConfigPropertyNames::midiOutDeviceName, s.outName },
        { ConfigPropertyNames::midiOutChannel, s.outChannel }, { ConfigPropertyNames::midiInDeviceId, s.inId },
        { ConfigPropertyNames::midiInDeviceName, s.inName }, { ConfigPropertyNames::midiInChannel, s.inChannel },
    };
    for (const auto& [key, value] : values)
        if (value.isNotEmpty())
            settings.setValue (key, value);
}

// A message thread that holds midiLock blocks this probe from another thread.
bool lockIsFree (juce::CriticalSection& lock)
{
    // juce::CriticalSection is re-entrant, so a tryEnter on the thread that already holds it would
    // succeed; the probe runs on its own thread so that it sees only a lock held by someone else.
    bool entered = false;
    std::thread probe ([&] {
        entered = lock.tryEnter();
        if (entered)
            lock.exit();
    });
    // Joined before entered is read, so the result is the probe's finished answer.
    probe.join();
    return entered;
}
} // namespace

// Each row of the status line's table, with the box it brings (if any).
TEST (LoadSettings, StatusLineAndBoxForEachDeviceSituation)
{
    // outputOffered and inputOffered say whether the fake lists the device, outputOpens and
    // inputOpens whether opening it succeeds, line is the expected status text, and box is the
    // expected error text or nullptr for no box.
    struct Case
    {
        const char* what;
        Stored stored;
        bool outputOffered, outputOpens, inputOffered, inputOpens;
        const char* line;
        const char* box;
    };
    // The stored output id alone decides whether anything is configured: "only other settings"
    // stores an input but no outId and still asks for configuration. An input channel "0" shows as
    // "All". An unplugged device gives a box naming its stored name, while one that is listed but
    // fails to open gives only "[none]".
    const Case cases[] {
        { "nothing configured", {}, true, true, true, true, "Please configure your MIDI devices", nullptr },
        { "only other settings", { "", "Drum Out", "10", "in-1", "Keys", "0" }, true, true, true, true,
          "Please configure your MIDI devices", nullptr },
        { "both opened", { "out-1", "Drum Out", "10", "in-1", "Keys", "0" }, true, true, true, true,
          "MIDI output device: [Drum Out] Channel: 10 | MIDI input device: [Keys] Channel: All", nullptr },
        { "input on one channel", { "out-1", "Drum Out", "3", "in-1", "Keys", "5" }, true, true, true, true,
          "MIDI output device: [Drum Out] Channel: 3 | MIDI input device: [Keys] Channel: 5", nullptr },
        { "no input chosen", { "out-1", "Drum Out", "1", "none", "none", "0" }, true, true, true, true,
          "MIDI output device: [Drum Out] Channel: 1 | MIDI input device: [none]", nullptr },
        { "input unplugged", { "out-1", "Drum Out", "1", "in-1", "Keys", "0" }, true, true, false, true,
          "MIDI output device: [Drum Out] Channel: 1", "MIDI IN device not found: Keys" },
        { "input does not open", { "out-1", "Drum Out", "1", "in-1", "Keys", "0" }, true, true, true, false,
          "MIDI output device: [Drum Out] Channel: 1 | MIDI input device: [none]", nullptr },
        { "output unplugged", { "out-1", "Drum Out", "1", "in-1", "Keys", "0" }, false, true, true, true,
          "MIDI output device: [none] | MIDI input device: [Keys] Channel: All", "MIDI OUT device not found: Drum Out" },
        { "output does not open", { "out-1", "Drum Out", "1", "none", "none", "0" }, true, false, true, true,
          "MIDI output device: [none] | MIDI input device: [none]", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new fixture per case, so no device, setting or message carries over from the previous
        // row.
        EditorInFreshHome fixture;
        auto& editor = *fixture.editor;
        if (c.outputOffered)
            fixture.devices.addOutput ("Drum Out", "out-1", c.outputOpens);
        if (c.inputOffered)
            fixture.devices.addInput ("Keys", "in-1", c.inputOpens);
        // Written after the devices are offered, as a user's saved settings would be found at
        // start.
        store (editor, c.stored);

        editor.loadSettings();

        EXPECT_EQ (editor.midiStatusLabel.getText(), c.line);
        if (c.box == nullptr)
        {
            // On failure the UI log is printed to show which unexpected box appeared.
            EXPECT_TRUE (fixture.ui->messages.empty()) << fixture.ui->log.joinIntoString ("\n");
        }
        else
        {
            ASSERT_EQ (fixture.ui->messages.size(), 1u);
            EXPECT_EQ (fixture.ui->messages[0].title, "Error");
            EXPECT_EQ (fixture.ui->messages[0].icon, juce::MessageBoxIconType::WarningIcon);
            EXPECT_EQ (fixture.ui->messages[0].text, c.box);
        }

        // The input only runs when an output id is stored too; e.g. "only other settings" offers
        // and stores in-1 but has an empty outId, so no input is held or started.
        const bool inputRuns = c.stored.outId.isNotEmpty() && c.inputOffered && c.inputOpens && c.stored.inId != "none";
        EXPECT_EQ (editor.midiInput != nullptr, inputRuns);
        // Only checked where the fake made an input for in-1; it must be started exactly when the
        // editor holds it.
        if (auto input = fixture.devices.lastInput ("in-1"))
            EXPECT_EQ (input->isStarted(), inputRuns);
        EXPECT_EQ (editor.midiOutput != nullptr, c.stored.outId.isNotEmpty() && c.outputOffered && c.outputOpens);
    }
}

// The configuration is the stored output alone: settings that were never
// written to disk still open the devices.
TEST (LoadSettings, UnsavedSettingsWithAnOutputAreConfigured)
{
    EditorInFreshHome fixture;
    auto& editor = *fixture.editor;
    fixture.devices.addOutput ("Drum Out", "out-1");
    store (editor, { "out-1", "Drum Out", "2", "none", "none", "0" });
    // Confirms the settings exist only in memory, so the status comes from the values themselves,
    // not from a saved file.
    ASSERT_FALSE (editor.settingsFile.getFile().exists());

    editor.loadSettings();
    EXPECT_EQ (editor.midiStatusLabel.getText(), "MIDI output device: [Drum Out] Channel: 2 | MIDI input device: [none]");
}

// Channels are clamped per field: output 16 stays 16, input 17 falls back to 0 (shown as "All")
// while a map of 17 stays 17. Later "abc" for the output gives 1 and a map of 300 gives 0.
TEST (LoadSettings, SetsTheMidiBytesClampedAndRunsTwiceTheSame)
{
    EditorInFreshHome fixture;
    auto& editor = *fixture.editor;
    fixture.devices.addOutput ("Drum Out", "out-1");
    fixture.devices.addInput ("Keys", "in-1");
    store (editor, { "out-1", "Drum Out", "16", "in-1", "Keys", "17" });
    editor.settingsFile.setValue (ConfigPropertyNames::midiInMap, "17");

    editor.loadSettings();
    EXPECT_EQ (config::midiOutChannel.load(), 16);
    EXPECT_EQ (config::midiInChannel.load(), 0);
    EXPECT_EQ (config::midiInMap.load(), 17);
    const auto line = editor.midiStatusLabel.getText();
    EXPECT_EQ (line, "MIDI output device: [Drum Out] Channel: 16 | MIDI input device: [Keys] Channel: All");

    // A second load with unchanged settings must give the same line; reopening the same devices
    // changes nothing visible.
    editor.loadSettings();
    EXPECT_EQ (editor.midiStatusLabel.getText(), line);

    editor.settingsFile.setValue (ConfigPropertyNames::midiOutChannel, "abc");
    editor.settingsFile.setValue (ConfigPropertyNames::midiInMap, "300");
    editor.loadSettings();
    EXPECT_EQ (config::midiOutChannel.load(), 1);
    EXPECT_EQ (config::midiInMap.load(), 0);
}

// The old input stops and goes before anything else is replaced, the new
// output is swapped in and the old one closed afterwards, then the new input
// opens and starts; nothing is closed while the message thread holds midiLock.
TEST (LoadSettings, ReplacesDevicesInSafeOrder)
{
    EditorInFreshHome fixture;
    auto& editor = *fixture.editor;
    auto& devices = fixture.devices;
    devices.addOutput ("Drum Out", "out-A");
    devices.addOutput ("Other Out", "out-B");
    devices.addInput ("Keys", "in-A");
    devices.addInput ("Pads", "in-B");

    store (editor, { "out-A", "Drum Out", "1", "in-A", "Keys", "0" });
    editor.loadSettings();
    // Keeps the fake input's shared record so the keyboard thread can still call it after the
    // editor lets go of it.
    auto oldInput = devices.lastInput ("in-A");
    ASSERT_NE (oldInput, nullptr);
    ASSERT_TRUE (oldInput->isStarted());

    // Incoming MIDI all the time, as from a keyboard being played.
    std::atomic<bool> playing { true };
    // Counts deliveries that the old input accepted after its destroy event was already logged.
    std::atomic<int> deliveredAfterDestruction { 0 };
    std::atomic<bool> oldInputDestroyed { false };
    std::thread keyboard ([&] {
        while (playing)
        {
            // Read before deliver, so a delivery that races with the destroy is not counted; only
            // one that starts after it is.
            const bool closedBefore = oldInputDestroyed.load();
            if (oldInput->deliver (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100)) && closedBefore)
                ++deliveredAfterDestruction;
            std::this_thread::yield();
        }
    });

    juce::StringArray lockHeldAt;
    // Called at each device event. Every event but the opens checks from another thread that
    // midiLock is free, recording the events where it was held.
    devices.log->onEvent = [&] (const juce::String& event) {
        if (event == "destroy input in-A")
            oldInputDestroyed = true;
        if (! event.startsWith ("open") && ! lockIsFree (editor.midiLock))
            lockHeldAt.add (event);
    };
    // Cleared so that lines() holds only the second load's events.
    devices.log->clear();

    store (editor, { "out-B", "Other Out", "1", "in-B", "Pads", "0" });
    editor.loadSettings();
    // The keyboard plays for the whole swap and stops only after loadSettings has returned.
    playing = false;
    keyboard.join();
    // Reset so no later device event calls into this test's locals after they are gone.
    devices.log->onEvent = nullptr;

    EXPECT_EQ (devices.log->lines(), (juce::StringArray { "stop input in-A", "destroy input in-A", "open output out-B",
                                                          "destroy output out-A", "open input in-B", "start input in-B" }));
    EXPECT_TRUE (lockHeldAt.isEmpty()) << lockHeldAt.joinIntoString (", ");
    EXPECT_EQ (deliveredAfterDestruction.load(), 0);
    EXPECT_TRUE (oldInput->isClosed());
    // A closed input refuses further deliveries.
    EXPECT_FALSE (oldInput->deliver (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100)));
    EXPECT_EQ (editor.midiOutput->getName(), "Other Out");
    EXPECT_EQ (editor.midiStatusLabel.getText(), "MIDI output device: [Other Out] Channel: 1 | MIDI input device: [Pads] Channel: All");
}

// Sends from another thread while the output is replaced again and again:
// each goes whole into one output, never two at once.
TEST (LoadSettings, SendsNeverOverlapAnOutputSwap)
{
    EditorInFreshHome fixture;
    auto& editor = *fixture.editor;
    fixture.devices.addOutput ("Drum Out", "out-1");
    store (editor, { "out-1", "Drum Out", "1", "none", "none", "0" });
    editor.loadSettings();

    std::atomic<bool> sending { true };
    std::atomic<int> sent { 0 };
    std::thread sender ([&] {
        while (sending)
        {
            editor.sendNow (juce::MidiMessage::controllerEvent (1, 7, 64));
            ++sent;
        }
    });

    // Shared records outlive the outputs they describe, so each one's count and destroyed flag can
    // be read after the swaps.
    std::vector<std::shared_ptr<testSupport::FakeOutputRecord>> outputs;
    for (int i = 0; i < 30; ++i)
    {
        // Before each load the last out-1 output is the current one, which this load replaces with
        // a new one for the same id.
        outputs.push_back (fixture.devices.lastOutput ("out-1"));
        // Each send on this output takes 50 microseconds, widening the window in which a swap
        // could overlap a send.
        outputs.back()->sendDurationMicroseconds = 50;
        editor.loadSettings();
    }
    sending = false;
    sender.join();

    size_t received = 0;
    for (const auto& output : outputs)
    {
        EXPECT_TRUE (output->destroyed);
        // No output ever had two sends running together.
        EXPECT_LE (output->mostSendsAtOnce.load(), 1);
        received += output->count();
    }
    // The output opened by the last load is not in the vector, but it holds the sends made after
    // the final swap.
    received += fixture.devices.lastOutput ("out-1")->count();
    // Every sent message went whole into exactly one output: the counts add up to the number sent.
    EXPECT_EQ (received, (size_t) sent.load());
}

// The previous output stays in use when the stored one is gone, and the line
// names the output that is really open.
TEST (LoadSettings, OutputNotFoundKeepsThePreviousOutput)
{
    EditorInFreshHome fixture;
    auto& editor = *fixture.editor;
    fixture.devices.addOutput ("Drum Out", "out-1");
    store (editor, { "out-1", "Drum Out", "4", "none", "none", "0" });
    editor.loadSettings();
    // Kept as a raw pointer only to compare identity after the second load.
    auto* kept = editor.midiOutput.get();

    store (editor, { "out-2", "Gone Out", "4", "none", "none", "0" });
    editor.loadSettings();

    EXPECT_EQ (editor.midiOutput.get(), kept);
    EXPECT_EQ (fixture.ui->messageTexts(), juce::StringArray { "MIDI OUT device not found: Gone Out" });
    EXPECT_EQ (editor.midiStatusLabel.getText(), "MIDI output device: [Drum Out] Channel: 4 | MIDI input device: [none]");
}

// A settings file that cannot be written is reported, not lost in silence.
TEST (LoadSettings, ReportsASettingsFileThatCannotBeWritten)
{
    EditorInFreshHome fixture;
    auto& editor = *fixture.editor;
    const auto file = editor.settingsFile.getFile();
    // A folder at the settings file's path makes any save there fail.
    ASSERT_TRUE (file.createDirectory()); // a folder where the file should be

    editor.loadSettings();
    editor.loadSettings(); // as after the settings dialog: no second box
    ASSERT_EQ (fixture.ui->messages.size(), 1u);
    EXPECT_EQ (fixture.ui->messages[0].title, "Error");
    // The box text comes from the same function the editor uses, with the reason for a non-regular
    // file.
    EXPECT_EQ (fixture.ui->messages[0].text, settingsFileNotWritableMessage (file, "It is not a regular file."));
    EXPECT_EQ (editor.midiStatusLabel.getText(), "Please configure your MIDI devices");
}

// Whether the place of the settings file can be written is told at start.
TEST (SettingsFilePlace, IsToldAtStartWhenItCannotBeWritten)
{
    // createTempFile only yields an unused name; the folder is then made under it.
    const auto folder = juce::File::createTempFile ("settings-place");
    ASSERT_TRUE (folder.createDirectory());
    const auto plainFile = folder.getChildFile ("file");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));

    // told is whether takeNotice reports a problem for that path; missing parent folders alone are
    // not a problem.
    const struct
    {
        const char* what;
        juce::File file;
        bool told;
    } cases[] {
        { "missing folders, made on saving", folder.getChildFile ("a/b/Pelmoro.conf"), false },
        { "a folder in its place", folder, true },
        { "no path", juce::File(), true },
        { "under a plain file", plainFile.getChildFile ("Pelmoro.conf"), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SettingsFile settings (c.file, -1);
        // The notice is already there after construction, before any save has been tried.
        EXPECT_EQ (settings.takeNotice().isNotEmpty(), c.told);
    }

    // Removes the temporary folder and the plain file inside it.
    folder.deleteRecursively();
}
