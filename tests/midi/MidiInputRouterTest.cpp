/*
 * Tests the input path, first the midiInput helpers that decode stored settings and controller
 * values, then MidiInputRouter::handle. For each message, handle returns what to send on, if
 * anything, and whether to hand over. It also writes the routed message into lastMessage and
 * learns into the MidiControl when a learn target is given. It gathers button lights, a
 * note-arrived flag and the latest controller, which takeHandOver returns and then clears. The
 * fixture calls handle from a new thread for each message and joins it before any check.
 */
#include "midi/MidiInputRouter.h"

#include "MidimapFixture.h"

#include <thread>
#include <vector>

// The input path without a window, each message delivered from a thread of
// its own as the platform's MIDI thread would.
namespace
{
// Copies the raw bytes into ints, so failed comparisons print numbers and can be compared with
// plain lists.
std::vector<int> bytesOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
}

// Argument order is device channel, channel filter, routing, as stored.
midiInput::Settings settings (int deviceChannel, int filter, int routing)
{
    return midiInput::Settings::fromStored (deviceChannel, filter, routing);
}

class MidiInputRouterTest : public MidimapFixture
{
protected:
    struct Delivery
    {
        // What handle returned for this message.
        MidiInputRouter::Result result;
        std::vector<int> sent; // empty when nothing goes on
    };

    // One message through the router on a thread of its own.
    Delivery deliver (const juce::MidiMessage& message, const midiInput::Settings& s,
                      bool userKit = true, const MidiLearnTarget* target = nullptr)
    {
        Delivery delivery;
        // The lambda captures by reference, which holds only because the thread is joined before
        // delivery is returned.
        std::thread input ([&]
        {
            // lastMessage is shared across deliveries. After a routed note it holds the bytes that
            // were sent.
            delivery.result = router.handle (message, lastMessage, s, userKit, target, map());
            if (delivery.result.send != nullptr)
                delivery.sent = bytesOf (*delivery.result.send);
        });
        input.join();
        return delivery;
    }

    MidiControl& map()
    {
        // The model is built on first use, from whatever the map file holds at that moment.
        if (midiControl == nullptr)
            midiControl = std::make_unique<MidiControl> (mapFile);
        return *midiControl;
    }

    std::unique_ptr<MidiControl> midiControl;
    MidiInputRouter router;
    juce::MidiMessage lastMessage;
};
} // namespace

TEST (MidiInputSettings, OutOfRangeStoredValuesActSafely)
{
    // Stored values in, decoded values out: out, in and map are the stored device channel, filter
    // and routing.
    struct Row { int out, in, map; int device, filter, routing; };
    const Row rows[] = {
        { 0, 0, 0, 1, 0, 0 },     // no device channel stored yet: channel 1
        { 10, 16, 17, 10, 16, 17 },
        { 17, 17, 18, 16, midiInput::Settings::dropEverything, 0 },
        { 255, 255, 255, 16, midiInput::Settings::dropEverything, 0 },
    };
    for (const auto& row : rows)
    {
        const auto s = settings (row.out, row.in, row.map);
        EXPECT_EQ (s.deviceChannel, row.device) << row.out;
        EXPECT_EQ (s.channelFilter, row.filter) << row.in;
        EXPECT_EQ (s.routing, row.routing) << row.map;
    }
}

TEST (MidiInputValues, RelativeStepsTogglesAndAbsolutePositions)
{
    // Values 0 to 62 step upward as they are. From 63 up the step is value minus 128, so 63 gives
    // -65 and 127 gives -1.
    const std::pair<int, int> steps[] = { { 0, 0 }, { 3, 3 }, { 62, 62 }, { 63, -65 }, { 64, -64 }, { 125, -3 }, { 127, -1 } };
    for (auto [value, step] : steps)
        EXPECT_EQ (midiInput::relativeStep (value), step) << value;

    // A toggle is on for values 0 to 62 and off from 63 upward.
    for (int value = 0; value < 128; ++value)
        EXPECT_EQ (midiInput::toggleIsOn (value), value <= 62) << value;

    struct Row { double max; int value, position; };
    // Each position here equals value times max over 127, rounded to nearest. For example 64 × 255
    // / 127 is 128.5, which gives 129, and 63 × 7 / 127 is about 3.47, which gives 3.
    const Row positions[] = { { 255, 0, 0 }, { 255, 1, 2 }, { 255, 64, 129 }, { 255, 127, 255 },
                              { 7, 63, 3 }, { 7, 64, 4 }, { 240, 64, 121 } };
    for (const auto& row : positions)
        EXPECT_EQ (midiInput::absolutePosition (0, row.max, row.value), row.position) << row.max << " " << row.value;

    // Over the range 0 to 255 with 1 this gives false, but over 0 to 250 with 1, or 0 to 240 with
    // 16, it gives true.
    EXPECT_FALSE (midiInput::gathersRelativeSteps (0, 255, 1));
    EXPECT_TRUE (midiInput::gathersRelativeSteps (0, 250, 1));
    EXPECT_TRUE (midiInput::gathersRelativeSteps (0, 240, 16));
}

TEST (MidiInputValues, NoteButtonsLitByDeviceNotes)
{
    // Only some device notes light a button: 36 lights 36, 50 lights 49 and 53 lights 52. Every
    // note in the list below lights none and gives -1.
    EXPECT_EQ (midiInput::noteButtonFor (36), 36);
    EXPECT_EQ (midiInput::noteButtonFor (50), 49);
    EXPECT_EQ (midiInput::noteButtonFor (53), 52);
    for (int note : { 35, 38, 45, 47, 48, 51, 54 })
        EXPECT_EQ (midiInput::noteButtonFor (note), -1) << note;
}

TEST_F (MidiInputRouterTest, RoutingToTheDeviceChannelPassesOnlyNoteOns)
{
    // Routing 0 sends to the device channel, here 10, so a note-on goes out with status 0x99.
    const auto s = settings (10, 0, 0);

    auto on = deliver (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 100), s);
    EXPECT_EQ (on.sent, (std::vector<int> { 0x99, 36, 100 }));
    EXPECT_TRUE (on.result.handOver);
    EXPECT_EQ (bytesOf (lastMessage), (std::vector<int> { 0x99, 36, 100 }));

    // A note-off is not sent on, but it is still handed over.
    auto off = deliver (juce::MidiMessage::noteOff (1, 36, (juce::uint8) 0), s);
    EXPECT_TRUE (off.sent.empty());
    EXPECT_TRUE (off.result.handOver);

    // A zero-velocity note-on, a program change, a pitch wheel and a clock are all kept from the
    // device channel.
    for (const auto& other : { juce::MidiMessage::noteOn (1, 36, (juce::uint8) 0),
                               juce::MidiMessage::programChange (1, 5),
                               juce::MidiMessage::pitchWheel (1, 100),
                               juce::MidiMessage::midiClock() })
        EXPECT_TRUE (deliver (other, s).sent.empty()) << other.getDescription();

    // The latest state of the kick's button: the note-on of the zero-velocity
    // message above darkened it.
    const auto handOver = router.takeHandOver();
    // The zero-velocity note-on reached the kick's light after the first note lit it, leaving 0.
    EXPECT_EQ (handOver.lights[36], 0);
    EXPECT_TRUE (handOver.noteArrived);
}

TEST_F (MidiInputRouterTest, NoteMapTranslatesNotesForTheDeviceChannelOnly)
{
    // Incoming 60 is learned for device note 36 before the router sees any message.
    map().learnNote (60, 36);

    // On the device channel the learned note is translated, so 60 goes out as 36 and lights button
    // 36.
    auto translated = deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), settings (10, 0, 0));
    EXPECT_EQ (translated.sent, (std::vector<int> { 0x99, 36, 90 }));
    EXPECT_EQ (router.takeHandOver().lights[36], 1);

    // An unmapped note passes untranslated.
    auto unmapped = deliver (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 90), settings (10, 0, 0));
    EXPECT_EQ (unmapped.sent, (std::vector<int> { 0x99, 36, 90 }));

    // Routing 5 is channel 4: re-channelled, untranslated, nothing to light.
    router.takeHandOver();
    // Routing 5 means channel 4, giving status 0x93. The note is neither translated nor handed
    // over, and noteArrived stays false.
    auto away = deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), settings (10, 0, 5));
    EXPECT_EQ (away.sent, (std::vector<int> { 0x93, 60, 90 }));
    EXPECT_FALSE (away.result.handOver);
    EXPECT_FALSE (router.takeHandOver().noteArrived);
}

TEST_F (MidiInputRouterTest, EachRoutingChoosesItsChannel)
{
    struct Row { int routing; int outStatus; };
    // Device channel 10; a controller on channel 3.
    const Row rows[] = { { 1, 0xB2 }, { 2, 0xB0 }, { 17, 0xBF }, { 18, -1 } };
    for (const auto& row : rows)
    {
        auto d = deliver (juce::MidiMessage::controllerEvent (3, 20, 5), settings (10, 0, row.routing));
        if (row.outStatus < 0)
            EXPECT_TRUE (d.sent.empty()) << "routing above 17 acts as the device channel";
        else
            EXPECT_EQ (d.sent, (std::vector<int> { row.outStatus, 20, 5 })) << row.routing;
        // The controller passed no filter here (filter 0), so it is handed over whatever the
        // routing.
        EXPECT_TRUE (d.result.handOver);
    }

    // System messages keep their status and go on when routed away.
    EXPECT_EQ (deliver (juce::MidiMessage::midiClock(), settings (10, 0, 1)).sent, (std::vector<int> { 0xF8 }));
}

TEST_F (MidiInputRouterTest, ChannelFilterDropsOtherChannelsAndSystemMessages)
{
    // Filter 2 passes channel 2 only. A channel-1 note and a clock are dropped, while a channel-2
    // note goes on with its channel kept by routing 1, as 0x91.
    const auto s = settings (10, 2, 1);
    EXPECT_TRUE (deliver (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 9), s).sent.empty());
    EXPECT_TRUE (deliver (juce::MidiMessage::midiClock(), s).sent.empty());
    EXPECT_EQ (deliver (juce::MidiMessage::noteOn (2, 40, (juce::uint8) 9), s).sent, (std::vector<int> { 0x91, 40, 9 }));

    // A controller dropped by the filter is not handed over either.
    const auto c = deliver (juce::MidiMessage::controllerEvent (1, 20, 5), s);
    EXPECT_FALSE (c.result.handOver);

    // A filter above 16 names no channel: nothing passes.
    for (int channel = 1; channel <= 16; ++channel)
        EXPECT_TRUE (deliver (juce::MidiMessage::noteOn (channel, 40, (juce::uint8) 9), settings (10, 17, 1)).sent.empty());
}

TEST_F (MidiInputRouterTest, SystemExclusiveIsIgnoredEntirely)
{
    // The bytes are just payload; the test checks only that the message is ignored.
    const juce::uint8 dump[] = { 0x31, 0x3E, 0x56, 0x00, 0x01 };
    const auto before = bytesOf (lastMessage);
    auto d = deliver (juce::MidiMessage::createSysExMessage (dump, sizeof (dump)), settings (10, 0, 1));
    EXPECT_TRUE (d.sent.empty());
    EXPECT_FALSE (d.result.handOver);
    // A system exclusive message does not even replace lastMessage.
    EXPECT_EQ (bytesOf (lastMessage), before);
}

TEST_F (MidiInputRouterTest, ControllersWithAFactoryKitAreOnlyPassedOn)
{
    MidiLearnTarget target;
    target.voiceKey = "snare";
    target.propertyKey = "decay";

    // userKit is false, so the learn target is ignored. The controller is passed on unchanged and
    // nothing is learned or handed over.
    auto d = deliver (juce::MidiMessage::controllerEvent (3, 20, 5), settings (10, 0, 1), false, &target);
    EXPECT_EQ (d.sent, (std::vector<int> { 0xB2, 20, 5 }));
    EXPECT_FALSE (d.result.handOver);
    EXPECT_EQ (d.result.learned, MidiInputRouter::Learned::nothing);
    EXPECT_EQ (map().getMappedCC ("snare", "decay"), -1);
    EXPECT_FALSE (router.takeHandOver().controller.has_value());
}

TEST_F (MidiInputRouterTest, LearnsAControllerOnAFilteredChannelWithoutApplyingIt)
{
    MidiLearnTarget target;
    target.voiceKey = "snare";
    target.propertyKey = "decay";

    // Channel 5 fails filter 2, yet with a user kit the controller is still learned for
    // snare.decay. It is not handed over, so it is not applied.
    auto d = deliver (juce::MidiMessage::controllerEvent (5, 20, 64), settings (10, 2, 0), true, &target);
    EXPECT_EQ (d.result.learned, MidiInputRouter::Learned::controller);
    EXPECT_FALSE (d.result.handOver);
    EXPECT_EQ (map().getMappedCC ("snare", "decay"), 20);
    // The learn changed the model in memory only; the file shows it after saveToFile, as type 0.
    EXPECT_FALSE (mapFileText().contains ("cc=\"20\"")) << "the input thread writes no file";
    map().saveToFile();
    EXPECT_TRUE (mapFileText().contains ("<decay cc=\"20\" type=\"0\"/>")) << mapFileText();

    // Learned again for the tune: the decay loses it.
    target.propertyKey = "tune";
    // Controller 20 learned for tune on channel 2 takes it from decay, as in the model tests.
    deliver (juce::MidiMessage::controllerEvent (2, 20, 64), settings (10, 2, 0), true, &target);
    EXPECT_EQ (map().getMappedCC ("snare", "decay"), -1);
    EXPECT_EQ (map().getMappedCC ("snare", "tune"), 20);

    // Learned on a passing channel: applied too.
    target.propertyKey = "decay";
    // Channel 2 passes the filter, so this learn is also handed over and waits as the pending
    // controller.
    auto applied = deliver (juce::MidiMessage::controllerEvent (2, 21, 64), settings (10, 2, 0), true, &target);
    EXPECT_TRUE (applied.result.handOver);
    ASSERT_TRUE (router.takeHandOver().controller.has_value());
}

TEST_F (MidiInputRouterTest, LearnsANoteForANoteButtonWhateverTheKit)
{
    MidiLearnTarget play;
    play.isNoteButton = true;
    play.deviceNote = 36;

    // A note-button target ignores controllers, so nothing is learned.
    auto controller = deliver (juce::MidiMessage::controllerEvent (1, 20, 1), settings (10, 0, 0), true, &play);
    EXPECT_EQ (controller.result.learned, MidiInputRouter::Learned::nothing);

    // A note is learned even with a factory kit, and the translation already applies to this same
    // message, so 60 goes out as 36.
    auto d = deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), settings (10, 0, 0), false, &play);
    EXPECT_EQ (d.result.learned, MidiInputRouter::Learned::note);
    EXPECT_EQ (d.sent, (std::vector<int> { 0x99, 36, 100 })); // already plays as its new note
    EXPECT_FALSE (mapFileText().contains ("note60")) << "the input thread writes no file";
    map().saveToFile();
    EXPECT_TRUE (mapFileText().contains ("<play note60=\"36\"/>")) << mapFileText();

    // A second learn for the same button replaces 60 with 62, so 60 plays itself again.
    deliver (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), settings (10, 0, 0), false, &play);
    EXPECT_EQ (map().translateNote (60), 60);
    EXPECT_EQ (map().getMappedNote (36), 62);
}

TEST_F (MidiInputRouterTest, ControllersCollapseToTheLatest)
{
    // Ten controller messages arrive before one hand-over is taken.
    for (int value = 1; value <= 10; ++value)
        deliver (juce::MidiMessage::controllerEvent (1, 20, value), settings (10, 0, 0));

    const auto handOver = router.takeHandOver();
    ASSERT_TRUE (handOver.controller.has_value());
    // Only the latest value, 10, is kept, and taking it clears it, so a second take finds no
    // controller.
    EXPECT_EQ (handOver.controller->getControllerValue(), 10);
    EXPECT_FALSE (router.takeHandOver().controller.has_value());
}

TEST_F (MidiInputRouterTest, ANoteDoesNotSwallowAPendingController)
{
    deliver (juce::MidiMessage::controllerEvent (1, 20, 7), settings (10, 0, 0));
    // The note after the controller lights its own button without replacing the pending
    // controller; note 50 lights button 49.
    deliver (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 7), settings (10, 0, 0));

    const auto handOver = router.takeHandOver();
    ASSERT_TRUE (handOver.controller.has_value());
    EXPECT_EQ (handOver.controller->getControllerValue(), 7);
    EXPECT_EQ (handOver.lights[49], 1);
}
