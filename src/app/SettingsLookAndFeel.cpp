/*
 * Draws the dialog's combo boxes as flat rectangles, with a one-pixel outline that turns to the
 * focused colour while the box has keyboard focus, and a stroked chevron. Popup item sizing is
 * taken from LookAndFeel_V2's options with only the item height changed.
 */
#include "app/SettingsLookAndFeel.h"

void SettingsLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);

    g.setColour (box.findColour (box.hasKeyboardFocus (false) ? juce::ComboBox::focusedOutlineColourId
                                                               : juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    // For a 20-pixel box, h2 is 10, so the chevron runs through (width - 14, 8), (width - 9, 13)
    // and (width - 4, 8): a 10-pixel-wide downward V near the right edge.
    const int h2 = height / 2;
    juce::Path chevron;
    chevron.startNewSubPath ((float) (width - 14), (float) (h2 - 2));
    chevron.lineTo ((float) (width - 9), (float) (h2 + 3));
    chevron.lineTo ((float) (width - 4), (float) (h2 - 2));

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (chevron, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void SettingsLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves 20 pixels on the right free for the chevron and 1 pixel on the other sides for the
    // outline.
    label.setBounds (1, 1, box.getWidth() - 20, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

juce::PopupMenu::Options SettingsLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    return juce::LookAndFeel_V2::getOptionsForComboBoxPopupMenu (box, label).withStandardItemHeight (22);
}
