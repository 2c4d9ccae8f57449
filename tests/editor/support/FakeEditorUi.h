#pragma once

// An EditorUi for tests: records every question and message box and lets the
// test answer the questions later, in the order they were asked.

#include "editor/EditorUi.h"

#include <deque>
#include <vector>

namespace testSupport
{
class FakeEditorUi : public EditorUi
{
public:
    struct Asked
    {
        EditorQuestion question;
        std::function<void (int)> onAnswer;
    };

    struct Informed
    {
        juce::MessageBoxIconType icon;
        juce::String title, message;
    };

    void ask (const EditorQuestion& question, std::function<void (int)> onAnswer) override
    {
        questions.push_back (question);
        pending.push_back ({ question, std::move (onAnswer) });
    }

    void inform (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override
    {
        messages.push_back ({ icon, title, message });
    }

    void chooseFile (const EditorFileRequest& request, std::function<void (const juce::File&)> onResult) override
    {
        fileRequests.push_back (request);
        if (onResult != nullptr)
            onResult (chosenFile);
    }

    void showMenu (const juce::PopupMenu&, std::function<void (int)> onResult) override
    {
        ++menusShown;
        if (onResult != nullptr)
            onResult (menuAnswer);
    }

    void openFolder (const juce::File& folder) override { openedFolders.push_back (folder); }

    // Answers the oldest open question; false when none is open.
    bool answer (int result)
    {
        if (pending.empty())
            return false;

        auto asked = std::move (pending.front());
        pending.pop_front();
        if (asked.onAnswer != nullptr)
            asked.onAnswer (result);
        return true;
    }

    bool hasOpenQuestion() const { return ! pending.empty(); }

    std::vector<EditorQuestion> questions;   // every question, in order
    std::deque<Asked> pending;               // not yet answered
    std::vector<Informed> messages;
    std::vector<EditorFileRequest> fileRequests;
    std::vector<juce::File> openedFolders;
    juce::File chosenFile;                   // what a file chooser returns
    int menuAnswer = 0;                      // what a menu returns
    int menusShown = 0;
};
} // namespace testSupport
