#pragma once

// An editor in a fresh HOME with its library loaded, for tests that go
// through menus, questions and file choosers. What start-up asked or queued
// is forgotten, and the export folders start missing.

#include "EditorInFreshHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class MenuEditorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        documentsFolder().deleteRecursively();
        home = std::make_unique<testSupport::EditorInFreshHome>();
        editor = home->editor.get();
        ui = home->ui;

        editor->loadFromFile();
        forgetUi();
        takeQueue();
    }

    void TearDown() override
    {
        home.reset();
        documentsFolder().deleteRecursively();
    }

    static juce::File documentsFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Pelmoro");
    }

    // Forgets everything shown so far, open questions included.
    void forgetUi() { *ui = testSupport::FakeEditorUi(); }

    bool answer (int result) { return ui->answerQuestion (result); }
    bool choose (const juce::File& file) { return ui->answerFile (file); }
    bool pick (int itemId) { return ui->answerMenu (itemId); }

    // Empties the outgoing queue and returns what it held, in order.
    std::vector<juce::MidiMessage> takeQueue()
    {
        std::vector<juce::MidiMessage> messages;
        for (; ! editor->sysExQueue.empty(); editor->sysExQueue.pop())
            messages.push_back (editor->sysExQueue.front());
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

    std::unique_ptr<testSupport::EditorInFreshHome> home;
    MainComponent* editor = nullptr;
    testSupport::FakeEditorUi* ui = nullptr;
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
