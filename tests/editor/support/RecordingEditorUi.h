#pragma once

// An EditorUi for tests: records every question, message, file request, menu
// and opened folder, and keeps the answer callbacks so a test can answer at
// once or after changing the editor's state. Unanswered callbacks are
// simply dropped.

#include "editor/EditorUi.h"

#include <functional>
#include <memory>
#include <vector>

struct RecordingEditorUiLog
{
    struct Question
    {
        EditorQuestion question;
        std::function<void (int)> answer;
    };

    struct Message
    {
        juce::MessageBoxIconType icon;
        juce::String title, text;
    };

    struct FileRequest
    {
        EditorFileRequest request;
        std::function<void (const juce::File&)> result;
    };

    struct Menu
    {
        juce::PopupMenu menu;
        std::function<void (int)> result;
    };

    std::vector<Question> questions;
    std::vector<Message> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<Menu> menus;
    std::vector<juce::File> openedFolders;

    // Answers the oldest open question (removing it); false when none is open.
    bool answer (int result)
    {
        if (questions.empty())
            return false;
        auto callback = std::move (questions.front().answer);
        questions.erase (questions.begin());
        if (callback)
            callback (result);
        return true;
    }

    // Completes the oldest open file request with a file (juce::File() cancels).
    bool choose (const juce::File& file)
    {
        if (fileRequests.empty())
            return false;
        auto callback = std::move (fileRequests.front().result);
        fileRequests.erase (fileRequests.begin());
        if (callback)
            callback (file);
        return true;
    }

    // Picks an item of the oldest open menu (0 dismisses it).
    bool pick (int itemId)
    {
        if (menus.empty())
            return false;
        auto callback = std::move (menus.front().result);
        menus.erase (menus.begin());
        if (callback)
            callback (itemId);
        return true;
    }
};

// The editor owns its ui; the test keeps the log, which outlives it.
class RecordingEditorUi : public EditorUi
{
public:
    explicit RecordingEditorUi (std::shared_ptr<RecordingEditorUiLog> logToUse) : log (std::move (logToUse)) {}

    void ask (const EditorQuestion& question, std::function<void (int)> onAnswer) override
    {
        log->questions.push_back ({ question, std::move (onAnswer) });
    }

    void inform (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override
    {
        log->messages.push_back ({ icon, title, message });
    }

    void chooseFile (const EditorFileRequest& request, std::function<void (const juce::File&)> onResult) override
    {
        log->fileRequests.push_back ({ request, std::move (onResult) });
    }

    void showMenu (const juce::PopupMenu& menu, std::function<void (int)> onResult) override
    {
        log->menus.push_back ({ menu, std::move (onResult) });
    }

    void openFolder (const juce::File& folder) override { log->openedFolders.push_back (folder); }

private:
    std::shared_ptr<RecordingEditorUiLog> log;
};
