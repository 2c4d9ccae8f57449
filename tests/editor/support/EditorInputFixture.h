#pragma once

// An editor for tests of its input handling: built in a fresh home (see
// EditorInFreshHome), a recording output in midiOutput, device channel 10
// with the input filter off and routing to the device channel, and a user
// kit current. Messages come in from a thread of their own.

#include "EditorInFreshHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace testSupport
{
class EditorInputFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<EditorInFreshHome>();
        editor = home->editor.get();
        ui = home->ui;
        setMidiSettings (10, 0, 0);

        auto port = std::make_unique<RecordingOutputPort>();
        output = port->record;
        output->sendDurationMicroseconds = sendDurationMicroseconds();
        editor->midiOutput = std::move (port);
        editor->currentKit = editor->kitList[0].get();
    }

    void TearDown() override { home.reset(); }

    // How long each send lasts in the recording output.
    virtual int sendDurationMicroseconds() const { return 0; }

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

    // Runs what the input thread handed over, then the knobs' notifications.
    void runUpdate()
    {
        editor->handleUpdateNowIfNeeded();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    juce::String mapFileText() const
    {
        return global::getAppDataDir().getChildFile ("Pelmoro_Midimap.xml").loadFileAsString();
    }

    static std::vector<int> bytes (const juce::MidiMessage& message)
    {
        return { message.getRawData(), message.getRawData() + message.getRawDataSize() };
    }

    // A menu's items as "id:text", "*" when ticked, "text>" for a submenu, "-" for a separator.
    static juce::StringArray menuItems (const juce::PopupMenu& menu)
    {
        juce::StringArray items;
        for (const auto& item : FakeEditorUi::itemsOf (menu))
        {
            if (item.isSeparator)
                items.add ("-");
            else if (item.hasSubMenu)
                items.add (item.text + ">");
            else
                items.add (juce::String (item.id) + ":" + item.text + (item.ticked ? "*" : ""));
        }
        return items;
    }

    std::unique_ptr<EditorInFreshHome> home;
    MainComponent* editor = nullptr;
    FakeEditorUi* ui = nullptr;
    std::shared_ptr<FakeOutputRecord> output;
};
} // namespace testSupport
