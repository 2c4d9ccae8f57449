#pragma once

// An editor on a fresh library: the application data folder and the export
// folders are emptied first, the timer is stopped (tests tick it
// themselves), a RecordingEditorUi is installed and the library is loaded. What
// start-up asked or queued is cleared, so each test starts from silence.

#include "editor/MainComponent.h"
#include "model/AppDataDir.h"

#include "RecordingEditorUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class MenuEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        global::getAppDataDir().deleteRecursively();
        documentsFolder().deleteRecursively();

        editor = std::make_unique<MainComponent>();
        editor->stopTimer();
        editor->setUi (std::make_unique<RecordingEditorUi> (log));
        editor->loadFromFile();

        *log = {};
        takeQueue();
    }

    void TearDown() override
    {
        editor.reset();
        global::getAppDataDir().deleteRecursively();
        documentsFolder().deleteRecursively();
    }

    static juce::File documentsFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Pelmoro");
    }

    // Empties the outgoing queue and returns what it held, in order.
    std::vector<juce::MidiMessage> takeQueue()
    {
        std::vector<juce::MidiMessage> messages;
        while (! editor->sysExQueue.empty())
        {
            messages.push_back (editor->sysExQueue.front());
            editor->sysExQueue.pop();
        }
        return messages;
    }

    kits::Kit& kit (int index) { return *editor->kitList[(size_t) index]; }

    // Makes a kit current through the editor's own selection, with nothing
    // pending, and forgets what that queued.
    void selectKit (int index)
    {
        editor->setKit (&kit (index));
        ASSERT_EQ (editor->currentKit, &kit (index));
        takeQueue();
    }

    std::shared_ptr<RecordingEditorUiLog> log = std::make_shared<RecordingEditorUiLog>();
    std::unique_ptr<MainComponent> editor;
};

inline std::vector<std::uint8_t> bytesOf (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    return { data, data + message.getRawDataSize() };
}

inline std::vector<std::vector<std::uint8_t>> bytesOf (const std::vector<juce::MidiMessage>& messages)
{
    std::vector<std::vector<std::uint8_t>> result;
    for (const auto& m : messages)
        result.push_back (bytesOf (m));
    return result;
}
