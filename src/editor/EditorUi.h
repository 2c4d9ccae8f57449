#pragma once

// Everything the editor shows that waits for a person (questions, message
// boxes, file choosers, popup menus) and opening a folder, behind one
// interface. The program uses JuceEditorUi; a test installs its own and
// answers at once or later. Answers always arrive through a callback.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

struct EditorQuestion
{
    juce::MessageBoxIconType icon = juce::MessageBoxIconType::QuestionIcon;
    juce::String title, message;
    juce::StringArray buttons;   // in the order shown
};

struct EditorFileRequest
{
    bool save = false;           // false: open an existing file
    juce::String title;
    juce::File start;            // folder or proposed file
    juce::String pattern;        // e.g. "*.syx"
};

class EditorUi
{
public:
    virtual ~EditorUi() = default;
    // onAnswer gets what JUCE's boxes return: with two buttons 1 for the first,
    // 0 for the second or Escape; with three buttons 1, 2, and 0 for the third.
    virtual void ask (const EditorQuestion&, std::function<void (int)> onAnswer) = 0;
    virtual void inform (juce::MessageBoxIconType, const juce::String& title, const juce::String& message) = 0;
    // onResult gets the chosen file, or juce::File() when the chooser was cancelled.
    virtual void chooseFile (const EditorFileRequest&, std::function<void (const juce::File&)> onResult) = 0;
    // onResult gets the chosen item id, 0 when the menu was dismissed.
    virtual void showMenu (const juce::PopupMenu&, std::function<void (int)> onResult) = 0;
    virtual void openFolder (const juce::File&) = 0;
};
