#pragma once

// A whole editor for a test: built over an empty application data folder,
// timer stopped, with a fake UI and a recording MIDI output installed. The
// test drives timerCallback itself and reads sysExQueue directly.

#include "editor/MainComponent.h"
#include "model/AppDataDir.h"
#include "FakeEditorUi.h"
#include "RecordingMidiOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testSupport
{
// Empties the application data folder (data file, settings, MIDI map).
inline void clearAppDataFolder()
{
    const auto folder = global::getAppDataDir();
    if (folder.isDirectory())
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
            file.deleteFile();
}

class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearAppDataFolder();
        prepareAppData();
        makeEditor();
    }

    // Runs before the editor is built: a test fixture may write files here.
    virtual void prepareAppData() {}

    void makeEditor()
    {
        editor = std::make_unique<MainComponent>();
        editor->stopTimer();
        auto fakeUi = std::make_unique<FakeEditorUi>();
        ui = fakeUi.get();
        editor->setUi (std::move (fakeUi));
        editor->midiOutput = std::make_unique<RecordingMidiOutput> (sent);
    }

    // The queue's contents, front first, without changing it.
    std::vector<std::vector<int>> queued() const
    {
        auto copy = editor->sysExQueue;
        std::vector<std::vector<int>> result;
        for (; ! copy.empty(); copy.pop())
            result.push_back (bytesOf (copy.front()));
        return result;
    }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    }

    void clearQueue() { editor->sysExQueue = {}; }

    // The start-up load over the (empty) data folder, with its first-run
    // question and its kit selection put aside.
    void loadLibrary()
    {
        editor->loadFromFile();
        ui->dropWaiting();
        ui->questions.clear();
        clearQueue();
    }

    std::vector<juce::MidiMessage> sent;
    std::unique_ptr<MainComponent> editor;
    FakeEditorUi* ui = nullptr;
};

// The editor after the start-up load, on a user kit (Kit 0/5), nothing queued.
class EditorOnAUserKit : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        loadLibrary();
        editor->setKit (editor->kitList[5].get());
        clearQueue();
    }
};
} // namespace testSupport
