#pragma once

#include "editor/EditorUi.h"

#include <memory>
#include <vector>

// The program's EditorUi: JUCE's asynchronous message boxes, native file
// choosers and popup menus; folders open in the desktop's file browser, and
// where none can open one (no xdg-open, or it fails) a message shows the
// folder's path instead.
class JuceEditorUi : public EditorUi,
                     private juce::Timer
{
public:
    explicit JuceEditorUi (juce::Component* menuParent = nullptr);
    ~JuceEditorUi() override;

    void ask (const EditorQuestion&, std::function<void (int)> onAnswer) override;
    void inform (juce::MessageBoxIconType, const juce::String& title, const juce::String& message) override;
    void chooseFile (const EditorFileRequest&, std::function<void (const juce::File&)> onResult) override;
    void showMenu (const juce::PopupMenu&, std::function<void (int)> onResult) override;
    void openFolder (const juce::File&) override;

    // The command that opens a folder: the program and the path as separate
    // arguments, so no shell ever reads the path.
    static juce::StringArray folderOpenCommand (const juce::File& folder);

    // What is shown when no file browser opened a folder.
    static juce::String folderNotOpenedMessage (const juce::File& folder);

private:
    // Collects the folder openers that have ended, so none stays a zombie.
    void timerCallback() override;
    void forgetEndedFolderOpeners();
    void tellFolderNotOpened (const juce::File& folder);

    struct FolderOpener
    {
        juce::File folder;
        std::unique_ptr<juce::ChildProcess> process;
    };

    juce::Component::SafePointer<juce::Component> parent;
    std::unique_ptr<juce::FileChooser> chooser; // the next use replaces it
    std::vector<FolderOpener> folderOpeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (JuceEditorUi)
};
