#pragma once

// An editor as the tests drive it: built on fresh data and MIDI map files,
// its timer stopped (the test ticks it), a fake UI that records questions and
// menus, a recording output port, and device channel 10 with the input
// filter off and routing to the device channel.

#include "editor/MainComponent.h"
#include "model/AppDataDir.h"
#include "model/Constants.h"

#include "FakeEditorUi.h"
#include "FakeMidiDevices.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace testSupport
{
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const auto& file : global::getAppDataDir().findChildFiles (juce::File::findFiles, false))
            file.deleteFile();

        setMidiSettings (10, 0, 0);
        editor = std::make_unique<MainComponent>();
        editor->stopTimer();

        auto fakeUi = std::make_unique<FakeEditorUi>();
        ui = fakeUi.get();
        editor->setUi (std::move (fakeUi));

        auto recording = std::make_unique<RecordingOutputPort> (outputDwell());
        output = recording.get();
        editor->midiOutput = std::move (recording);
    }

    void TearDown() override
    {
        editor.reset();
        setMidiSettings (0, 0, 0);
    }

    // How long each send stays inside the recording port (see there).
    virtual int outputDwell() const { return 0; }

    static void setMidiSettings (int deviceChannel, int inputFilter, int routing)
    {
        config::midiOutChannel = (std::uint8_t) deviceChannel;
        config::midiInChannel = (std::uint8_t) inputFilter;
        config::midiInMap = (std::uint8_t) routing;
    }

    // Delivers a message from a thread of its own, as the MIDI input does.
    void deliver (const juce::MidiMessage& message)
    {
        std::thread input ([this, message] { editor->handleIncomingMidiMessage (nullptr, message); });
        input.join();
    }

    // Runs what the input thread handed over, and the knobs' notifications.
    void runUpdate()
    {
        editor->handleUpdateNowIfNeeded();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    std::unique_ptr<MainComponent> editor;
    FakeEditorUi* ui = nullptr;
    RecordingOutputPort* output = nullptr;
};
} // namespace testSupport
