/*
 * Sets up the editor's look-and-feel. The constructor overrides selected colours of the base dark
 * scheme. The combo box overrides draw a flat box with a chevron, size its text from the box
 * height, and fold long popups into columns. The table header draws only a caption, plus a
 * triangle on sorted columns.
 */
#include "controls/CustomLookAndFeel.h"

#include "model/Constants.h"

CustomLookAndFeel::CustomLookAndFeel()
{
    // The base's dark scheme stays; only these colours are the editor's own.
    // The arrow and the tooltip frame share the base's combo box outline.
    const auto baseOutline = findColour (juce::ComboBox::outlineColourId);

    setColour (juce::ComboBox::backgroundColourId, juce::Colours::lightgrey);
    setColour (juce::ComboBox::textColourId, juce::Colours::black);
    // The arrow and the tooltip outline take the base scheme's combo box outline colour, read
    // before any change here.
    setColour (juce::ComboBox::arrowColourId, baseOutline);
    setColour (juce::ComboBox::focusedOutlineColourId, juce::Colours::black);
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::lightgrey);
    setColour (juce::PopupMenu::textColourId, juce::Colours::black);
    setColour (juce::PopupMenu::headerTextColourId, juce::Colours::black);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, constants::dadOrange);
    setColour (juce::TooltipWindow::backgroundColourId, juce::Colours::lightgrey);
    setColour (juce::TooltipWindow::outlineColourId, baseOutline);
    setColour (juce::TooltipWindow::textColourId, juce::Colours::black);
    setColour (juce::ScrollBar::thumbColourId, constants::dadOrange);
    setColour (juce::TableHeaderComponent::outlineColourId, constants::dadDarkGrey);
}

juce::Font CustomLookAndFeel::getPopupMenuFont()
{
    return getCustomFontRegular().withHeight (14.0f);
}

void CustomLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                      int, int, int, int, juce::ComboBox& box)
{
    const juce::Rectangle<int> boxArea (0, 0, width, height);

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (boxArea);

    // Only the box itself counts as focused, not its text label.
    g.setColour (box.findColour (box.hasKeyboardFocus (false) ? juce::ComboBox::focusedOutlineColourId
                                                              : juce::ComboBox::outlineColourId));
    g.drawRect (boxArea, 1);

    const auto right = (float) width;
    const auto centreY = (float) (height / 2);
    juce::Path arrow;
    arrow.startNewSubPath (right - 14.0f, centreY - 2.0f);
    arrow.lineTo (right - 9.0f, centreY + 3.0f);
    arrow.lineTo (right - 4.0f, centreY - 2.0f);

    // isEnabled() also answers for every ancestor, so a disabled strip dims it.
    const juce::uint8 arrowAlpha = box.isEnabled() ? 0xE6 : 0x33;
    // 0xE6 is 230 of 255, about 0.9, and 0x33 is 51, 0.2: the same opacities the settings dialog's
    // chevron uses.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (arrowAlpha));
    g.strokePath (arrow, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

juce::Font CustomLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    // The text height is 85 % of the box height, capped at 14. A 20-tall box gets 14, and a
    // 14-tall box gets 11.9.
    return getCustomFontRegular().withHeight (juce::jmin (0.85f * (float) box.getHeight(), 14.0f));
}

void CustomLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves 18 pixels on the right for the arrow.
    label.setBounds (0, 2, box.getWidth() - 18, box.getHeight() - 3);
    label.setFont (getComboBoxFont (box));
}

juce::PopupMenu::Options CustomLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // Long lists such as the 256 variations fold into columns of short items.
    return juce::LookAndFeel_V2::getOptionsForComboBoxPopupMenu (box, label)
        .withMinimumNumColumns (8)
        .withStandardItemHeight (22);
}

void CustomLookAndFeel::drawTableHeaderColumn (juce::Graphics& g, juce::TableHeaderComponent& header,
                                               const juce::String& columnName, int columnId,
                                               int width, int height, bool, bool, int columnFlags)
{
    // No hover or press highlight: the header is only a caption row.
    juce::Rectangle<int> textArea (4, 0, juce::jmax (0, width - 8), juce::jmax (0, height));

    // For a sorted column 100 by 24, textArea starts at (4, 0, 92, 24). A 12-pixel strip is cut
    // from its right, and the arrow fits the box (86, 2, 8, 20).
    const auto sortFlags = juce::TableHeaderComponent::sortedForwards | juce::TableHeaderComponent::sortedBackwards;
    if ((columnFlags & sortFlags) != 0)
    {
        const auto strip = textArea.removeFromRight (juce::jmin (height / 2, textArea.getWidth()));
        const juce::Rectangle<int> arrowBox (strip.getX() + 2, strip.getY() + 2,
                                             juce::jmax (0, strip.getWidth() - 4),
                                             juce::jmax (0, strip.getHeight() - 4));

        const bool forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
        juce::Path sortArrow;
        // The apex is at y -0.8 for forwards, above the base, so the triangle points up; backwards
        // points down. Scaling keeps the proportions.
        sortArrow.addTriangle (0.0f, 0.0f, 0.5f, forwards ? -0.8f : 0.8f, 1.0f, 0.0f);

        if (! arrowBox.isEmpty())
        {
            g.setColour (juce::Colour (0x99000000));
            g.fillPath (sortArrow, sortArrow.getTransformToScaleToFit (arrowBox.toFloat(), true));
        }
    }

    g.setColour (header.findColour (juce::TableHeaderComponent::textColourId));
    g.setFont (getCustomFontBold().withHeight (14.0f));

    // Column 3 of the kit table holds the kit names, which read best flush left.
    const auto justification = columnId == 3 ? juce::Justification::centredLeft : juce::Justification::centred;
    // Limited to one line; drawFittedText squashes or shortens text that does not fit the area
    // left after any sort arrow.
    g.drawFittedText (columnName, textArea, justification, 1);
}
