#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's look-and-feel: LookAndFeel_V4 in its dark scheme with the
// editor's own colours for combo boxes, popup menus, tooltips, scroll bars
// and table headers, tooltips laid out as rich text, and the six embedded
// fonts, with which every text inside the editor window is drawn.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // One run of tooltip text, bold when it stood between "<b>" and "</b>".
    struct StyledSegment
    {
        juce::String text;
        bool bold = false;
    };

    CustomLookAndFeel();
    ~CustomLookAndFeel() override = default;

    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver,
                                bool isMouseDown, int columnFlags) override;

    // Splits a tooltip text into its regular and bold runs, in text order.
    // Only a "<b>" with a later "</b>" marks a bold run; every other tag,
    // including an unclosed "<b>", is shown as the literal text it is.
    static juce::Array<StyledSegment> splitTooltipText (const juce::String& text);

    // Lays a tooltip text out as rich text, at most 400 wide.
    juce::TextLayout createLayoutTooltipTextCustom (const juce::String& text);

    static constexpr float tooltipMaxWidth = 400.0f;
    static constexpr float tooltipFontHeight = 15.0f;

    // Typefaces, each made once from its embedded font on first use.
    static juce::Typeface::Ptr getCustomFontTypefaceBold();
    static juce::Typeface::Ptr getCustomFontTypefaceRegular();
    static juce::Typeface::Ptr getCustomFontTypefaceMonoBold();
    static juce::Typeface::Ptr getCustomFontTypefaceMonoMedium();
    static juce::Typeface::Ptr getCustomFontTypefaceMonoRegular();
    static juce::Typeface::Ptr getCustomFontTypefaceVerdana();

    // Fonts of height 14 on those typefaces; callers set their own height on
    // the copy they receive.
    static juce::Font getCustomFontBold();
    static juce::Font getCustomFontRegular();
    static juce::Font getCustomFontMonoBold();
    static juce::Font getCustomFontMonoRegular();
    static juce::Font getCustomFontVerdana();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
