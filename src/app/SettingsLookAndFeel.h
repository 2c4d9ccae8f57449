#pragma once

// The settings dialog's look: square combo boxes with a small chevron and
// 22-pixel popup items, otherwise the framework's default scheme.

#include <juce_gui_basics/juce_gui_basics.h>

class SettingsLookAndFeel : public juce::LookAndFeel_V4
{
public:
    ~SettingsLookAndFeel() override = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;
};
