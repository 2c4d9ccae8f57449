#pragma once

// An EditorUi for tests: records every question, message and menu and keeps
// their answer callbacks, so a test answers at once or later.

#include "editor/EditorUi.h"

#include <functional>
#include <vector>

namespace testSupport
{
class FakeEditorUi : public EditorUi
{
public:
    struct Question
    {
        EditorQuestion question;
        std::function<void (int)> answer;
    };

    struct Menu
    {
        juce::PopupMenu menu;
        std::function<void (int)> choose;
    };

    void ask (const EditorQuestion& question, std::function<void (int)> onAnswer) override
    {
        questions.push_back ({ question, std::move (onAnswer) });
    }

    void inform (juce::MessageBoxIconType, const juce::String& title, const juce::String& message) override
    {
        informed.add (title + ": " + message);
    }

    void chooseFile (const EditorFileRequest&, std::function<void (const juce::File&)> onResult) override
    {
        onResult (juce::File());
    }

    void showMenu (const juce::PopupMenu& menu, std::function<void (int)> onResult) override
    {
        menus.push_back ({ menu, std::move (onResult) });
    }

    void openFolder (const juce::File&) override {}

    // Answers the oldest open question.
    void answer (int result)
    {
        auto open = std::move (questions.front());
        questions.erase (questions.begin());
        open.answer (result);
    }

    std::vector<Question> questions;
    std::vector<Menu> menus;
    juce::StringArray informed;
};

// The items of a menu, submenus flattened, as "id:text" with "*" for ticked.
inline juce::StringArray menuItems (const juce::PopupMenu& menu)
{
    juce::StringArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            items.add ("-");
        else if (item.subMenu == nullptr)
            items.add (juce::String (item.itemID) + ":" + item.text + (item.isTicked ? "*" : ""));
        else
            items.add (item.text + ">");
    }
    return items;
}
} // namespace testSupport
