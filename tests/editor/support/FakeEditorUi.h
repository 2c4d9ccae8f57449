#pragma once

// An EditorUi for tests: records every question, message, file request, menu
// and folder, in order, and answers either at once from queued answers or
// later, when the test decides (the callbacks wait in FIFO order).
//
//     auto& ui = testSupport::FakeEditorUi::installIn (editor);
//     ui.answers.push_back (1);            // the next question gets "Yes" at once
//     ... editor.setKit (...);
//     ui.answerQuestion (0);               // or: a question left open, answered now

#include "editor/EditorUi.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace testSupport
{
class FakeEditorUi final : public EditorUi
{
public:
    struct Message
    {
        juce::MessageBoxIconType icon;
        juce::String title, text;
    };

    struct MenuItem
    {
        int id = 0;               // 0 for separators and submenu headers
        juce::String text;
        bool enabled = true, ticked = false, hasSubMenu = false, isSeparator = false;
    };

    // Installs a new fake into anything with setUi (the editor) and returns it;
    // the editor owns it.
    template <typename Editor>
    static FakeEditorUi& installIn (Editor& editor)
    {
        auto fake = std::make_unique<FakeEditorUi>();
        auto& ref = *fake;
        editor.setUi (std::move (fake));
        return ref;
    }

    //==============================================================================
    // What was shown, in order of arrival.
    std::vector<EditorQuestion> questions;
    std::vector<Message> messages;
    std::vector<EditorFileRequest> fileRequests;
    std::vector<juce::PopupMenu> menus;
    std::vector<juce::File> openedFolders;
    // One line per call, e.g. "ask: Confirmation", "inform: Error", "chooseFile: Select dump file",
    // "menu", "openFolder: /path": the order across kinds.
    juce::StringArray log;

    // Queued answers: while one is queued, the call answers at once with it;
    // otherwise the callback waits until the test answers.
    std::deque<int> answers;
    std::deque<juce::File> fileResults;
    std::deque<int> menuResults;

    //==============================================================================
    void ask (const EditorQuestion& question, std::function<void (int)> onAnswer) override
    {
        questions.push_back (question);
        log.add ("ask: " + question.title);
        deliverOrKeep (answers, pendingAnswers, std::move (onAnswer));
    }

    void inform (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text) override
    {
        messages.push_back ({ icon, title, text });
        log.add ("inform: " + title);
    }

    void chooseFile (const EditorFileRequest& request, std::function<void (const juce::File&)> onResult) override
    {
        fileRequests.push_back (request);
        log.add ("chooseFile: " + request.title);
        deliverOrKeep (fileResults, pendingFiles, std::move (onResult));
    }

    void showMenu (const juce::PopupMenu& menu, std::function<void (int)> onResult) override
    {
        menus.push_back (menu);
        log.add ("menu");
        deliverOrKeep (menuResults, pendingMenus, std::move (onResult));
    }

    void openFolder (const juce::File& folder) override
    {
        openedFolders.push_back (folder);
        log.add ("openFolder: " + folder.getFullPathName());
    }

    //==============================================================================
    // Answers the oldest waiting question, chooser or menu; false when none waits.
    bool answerQuestion (int answer) { return deliverPending (pendingAnswers, answer); }
    bool answerFile (const juce::File& file) { return deliverPending (pendingFiles, file); }
    bool answerMenu (int itemId) { return deliverPending (pendingMenus, itemId); }

    size_t waitingQuestions() const { return pendingAnswers.size(); }

    // Takes the oldest waiting question's callback out (to answer it after
    // the editor is gone, say); null when none waits.
    std::function<void (int)> takeWaitingQuestion()
    {
        if (pendingAnswers.empty())
            return {};
        auto callback = std::move (pendingAnswers.front());
        pendingAnswers.pop_front();
        return callback;
    }

    // Forgets every waiting callback unanswered.
    void dropWaiting()
    {
        pendingAnswers.clear();
        pendingFiles.clear();
        pendingMenus.clear();
    }
    size_t waitingFileRequests() const { return pendingFiles.size(); }
    size_t waitingMenus() const { return pendingMenus.size(); }

    // The texts of the messages shown so far.
    juce::StringArray messageTexts() const
    {
        juce::StringArray texts;
        for (const auto& m : messages)
            texts.add (m.text);
        return texts;
    }

    // The items of a menu, submenus flattened in place after their header.
    static std::vector<MenuItem> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<MenuItem> items;
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        {
            const auto& item = it.getItem();
            items.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked,
                               item.subMenu != nullptr, item.isSeparator });
        }
        return items;
    }

private:
    template <typename Answer, typename Callback>
    static void deliverOrKeep (std::deque<Answer>& queued, std::deque<Callback>& pending, Callback callback)
    {
        if (queued.empty())
        {
            pending.push_back (std::move (callback));
            return;
        }

        auto answer = queued.front();
        queued.pop_front();
        if (callback != nullptr)
            callback (answer);
    }

    template <typename Callback, typename Answer>
    static bool deliverPending (std::deque<Callback>& pending, const Answer& answer)
    {
        if (pending.empty())
            return false;

        auto callback = std::move (pending.front());
        pending.pop_front();
        if (callback != nullptr)
            callback (answer);
        return true;
    }

    std::deque<std::function<void (int)>> pendingAnswers;
    std::deque<std::function<void (const juce::File&)>> pendingFiles;
    std::deque<std::function<void (int)>> pendingMenus;
};
} // namespace testSupport
