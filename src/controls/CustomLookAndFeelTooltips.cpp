#include "controls/CustomLookAndFeel.h"

namespace
{
const juce::String boldOpen { "<b>" };
const juce::String boldClose { "</b>" };

// The layout wraps only between words, so a word wider than the tip would
// widen the box past it: such a word is broken by line breaks into pieces
// that each fit. Whitespace is the layout's own idea of it.
juce::String breakLongWords (const juce::String& text, const juce::Font& font, float maxWidth)
{
    const auto isSpace = [] (juce::juce_wchar c) { return juce::CharacterFunctions::isWhitespace (c); };
    juce::String result;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto start = p;
        const bool space = isSpace (*p);

        while (! p.isEmpty() && isSpace (*p) == space)
            ++p;

        const juce::String token (start, p);

        if (space || font.getStringWidthFloat (token) <= maxWidth)
        {
            result += token;
            continue;
        }

        // Greedy: each piece takes characters while it still fits, and at
        // least one.
        juce::String piece;

        for (auto c = token.getCharPointer(); ! c.isEmpty(); ++c)
        {
            const auto longer = piece + juce::String::charToString (*c);

            if (piece.isNotEmpty() && font.getStringWidthFloat (longer) > maxWidth)
            {
                result << piece << '\n';
                piece = juce::String::charToString (*c);
            }
            else
            {
                piece = longer;
            }
        }

        result += piece;
    }

    return result;
}
} // namespace

juce::Array<CustomLookAndFeel::StyledSegment> CustomLookAndFeel::splitTooltipText (const juce::String& text)
{
    juce::Array<StyledSegment> runs;

    const auto addRun = [&runs] (const juce::String& runText, bool bold)
    {
        runs.add ({ runText, bold });
    };

    int position = 0;
    for (;;)
    {
        const auto open = text.indexOf (position, boldOpen);

        if (open < 0)
        {
            if (position < text.length())
                addRun (text.substring (position), false);
            return runs;
        }

        if (open > position)
            addRun (text.substring (position, open), false);

        // A "<b>" that is never closed ends the text: it and everything after
        // it are not shown.
        const auto close = text.indexOf (open + boldOpen.length(), boldClose);
        if (close < 0)
            return runs;

        // Bold runs do not nest: a further "<b>" inside is literal text and
        // the first "</b>" ends the run. An empty pair still makes a run.
        addRun (text.substring (open + boldOpen.length(), close), true);
        position = close + boldClose.length();
    }
}

juce::TextLayout CustomLookAndFeel::createLayoutTooltipTextCustom (const juce::String& text)
{
    const auto colour = findColour (juce::TooltipWindow::textColourId);

    // The bold run takes the embedded bold typeface itself (its style is
    // already "Bold"); switching the style flag on the regular font would
    // trade the embedded typeface for a system one.
    const auto regularFont = getCustomFontRegular().withHeight (tooltipFontHeight);
    const auto boldFont = getCustomFontBold().withHeight (tooltipFontHeight);

    // Left-justified, wrapped by word, no extra line spacing.
    juce::AttributedString attributed;
    for (const auto& run : splitTooltipText (text))
    {
        if (run.text.isEmpty()) // an empty bold pair shows nothing
            continue;

        const auto& font = run.bold ? boldFont : regularFont;
        attributed.append (breakLongWords (run.text, font, tooltipMaxWidth), font, colour);
    }

    juce::TextLayout layout;
    layout.createLayout (attributed, tooltipMaxWidth);
    return layout;
}

juce::Rectangle<int> CustomLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePos,
                                                          juce::Rectangle<int> parentArea)
{
    const auto layout = createLayoutTooltipTextCustom (tipText);
    const auto width = (int) (layout.getWidth() + 14.0f);
    const auto textHeight = (int) (layout.getHeight() + 6.0f);
    const auto height = textHeight + 2;

    // Beside the mouse, on the side of the parent's centre, so the tip never
    // covers the pointer.
    auto x = mousePos.x > parentArea.getCentreX() ? mousePos.x - (width + 12) : mousePos.x + 24;
    auto y = mousePos.y > parentArea.getCentreY() ? mousePos.y - (textHeight + 6) : mousePos.y + 6;

    // Kept inside the parent; a tip larger than the parent is cut and starts
    // at its left or top edge.
    const auto areaWidth = juce::jmax (0, parentArea.getWidth());
    const auto areaHeight = juce::jmax (0, parentArea.getHeight());
    x = juce::jmax (parentArea.getX(), juce::jmin (x, parentArea.getX() + juce::jmax (0, areaWidth - width)));
    y = juce::jmax (parentArea.getY(), juce::jmin (y, parentArea.getY() + juce::jmax (0, areaHeight - height)));

    return { x, y, juce::jmin (width, areaWidth), juce::jmin (height, areaHeight) };
}

void CustomLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    // The look-and-feel's own colours, not any set on the tooltip window.
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRect (0, 0, width, height);

    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle ({ 0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1) },
                            0.0f, 1.0f);

    createLayoutTooltipTextCustom (text).draw (g, { 5.0f, 4.0f, (float) width, (float) height });
}
