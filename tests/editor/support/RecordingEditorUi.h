#pragma once

// An EditorUi for tests: records every box, question, chooser request, menu
// and folder, and keeps the callbacks so the test answers when it wants.

#include "editor/EditorUi.h"

#include <functional>
#include <vector>

struct RecordingEditorUi : public EditorUi
{
    struct Box
    {
        juce::MessageBoxIconType icon;
        juce::String title, message;
    };

    struct Question
    {
        EditorQuestion question;
        std::function<void (int)> onAnswer;
    };

    struct FileRequest
    {
        EditorFileRequest request;
        std::function<void (const juce::File&)> onResult;
    };

    void ask (const EditorQuestion& q, std::function<void (int)> onAnswer) override { questions.push_back ({ q, std::move (onAnswer) }); }

    void inform (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message) override
    {
        boxes.push_back ({ icon, title, message });
    }

    void chooseFile (const EditorFileRequest& r, std::function<void (const juce::File&)> onResult) override
    {
        fileRequests.push_back ({ r, std::move (onResult) });
    }

    void showMenu (const juce::PopupMenu& menu, std::function<void (int)> onResult) override
    {
        menus.push_back (menu);
        menuCallbacks.push_back (std::move (onResult));
    }

    void openFolder (const juce::File& folder) override { openedFolders.push_back (folder); }

    // Answers the latest chooser with a file (juce::File() for Cancel).
    void chooseLast (const juce::File& file)
    {
        if (! fileRequests.empty() && fileRequests.back().onResult != nullptr)
            fileRequests.back().onResult (file);
    }

    std::vector<Box> boxes;
    std::vector<Question> questions;
    std::vector<FileRequest> fileRequests;
    std::vector<juce::PopupMenu> menus;
    std::vector<std::function<void (int)>> menuCallbacks;
    std::vector<juce::File> openedFolders;
};
