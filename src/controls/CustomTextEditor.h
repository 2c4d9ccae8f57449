#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The kit-name editor's class: the framework's text editor, unnamed, without
// password character.
class CustomTextEditor : public juce::TextEditor
{
public:
    CustomTextEditor() : juce::TextEditor (juce::String(), 0) {}
    ~CustomTextEditor() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomTextEditor)
};
