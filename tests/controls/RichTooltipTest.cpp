/*
 * Tests the custom look-and-feel's tooltip from markup to pixels. splitTooltipText breaks text
 * into regular and bold runs at lowercase <b>…</b> pairs. createLayoutTooltipTextCustom lays those
 * runs out in 15-pixel custom fonts and wraps them at 400 pixels. getTooltipBounds sizes a box
 * around that layout and places it beside the mouse inside a given area. drawTooltip paints the
 * box, its frame and the text. The helpers below turn runs and painted images into values that
 * gtest can compare, and the last test writes a picture of a full tooltip for inspection.
 */
#include "controls/CustomLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// Flattens each run to a (std::string, bold) pair so whole run lists compare with EXPECT_EQ
// against literal vectors, and gtest prints both sides when they differ.
std::vector<std::pair<std::string, bool>> runsOf (const juce::String& text)
{
    std::vector<std::pair<std::string, bool>> runs;
    for (const auto& run : CustomLookAndFeel::splitTooltipText (text))
        runs.emplace_back (run.text.toStdString(), run.bold);
    return runs;
}

// A bold title, an empty line made by the two newlines, and a body long enough to wrap several
// times at 400 pixels; several tests reuse it.
const juce::String helpText = "<b>Decay</b>\n\nHow long the kick rings out after it is struck. Short values give "
                              "a tight click, long values a booming tail that carries under the rest of the kit.";

// Counts pixels darker than 0.4 brightness, which is text ink on the light grey fill. A pixel left
// fully transparent has brightness 0 and counts too, so callers keep the area inside the painted
// box, usually one pixel in from the frame or more.
int inkedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getBrightness() < 0.4f ? 1 : 0;
    return count;
}

// Only the size of the bounds matters: the tooltip is drawn at the image's own origin, whatever
// position the bounds have.
juce::Image paintTooltip (CustomLookAndFeel& lookAndFeel, const juce::String& text, juce::Rectangle<int> bounds)
{
    juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    juce::Graphics g (image);
    lookAndFeel.drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
    return image;
}

// editorArea is the editor's full size, so its centre is (720, 537). regular() and bold() give the
// 15-pixel fonts the layout uses, so tests can measure expected widths with them.
class RichTooltip : public ::testing::Test
{
protected:
    CustomLookAndFeel lookAndFeel;
    const juce::Rectangle<int> editorArea { 0, 0, 1440, 1075 };

    juce::Font regular() const { return CustomLookAndFeel::getCustomFontRegular().withHeight (15.0f); }
    juce::Font bold() const { return CustomLookAndFeel::getCustomFontBold().withHeight (15.0f); }
};
} // namespace

// Markup is only an exact lowercase <b> followed by its first </b>. Anything else stays literal,
// and an open tag with no close drops itself and all text after it.
TEST (RichTooltipText, SplitsIntoRegularAndBoldRuns)
{
    using Runs = std::vector<std::pair<std::string, bool>>;
    struct Case { const char* text; Runs runs; };
    const Case cases[] {
        { "Init", { { "Init", false } } },
        { "", {} },
        { "<b>Title</b>\n\nBody", { { "Title", true }, { "\n\nBody", false } } },
        { "a <b>b</b> c <b>d</b> e", { { "a ", false }, { "b", true }, { " c ", false }, { "d", true }, { " e", false } } },
        { "<b>x</b><b>y</b>", { { "x", true }, { "y", true } } },
        // Empty pair: an empty bold run that shows nothing.
        { "a<b></b>b", { { "a", false }, { "", true }, { "b", false } } },
        // Stray close tag: literal.
        { "a </b> b", { { "a </b> b", false } } },
        // Nested open tag: literal inside the bold run; the first close ends it.
        { "<b>a <b>b</b> c</b>", { { "a <b>b", true }, { " c</b>", false } } },
        // Capitals and other tags are not markup.
        { "<B>loud</B> <i>x</i>", { { "<B>loud</B> <i>x</i>", false } } },
        // Unclosed open tag: it and everything after it are dropped.
        { "Tune <b>coarse", { { "Tune ", false } } },
        { "<b>no end", {} },
        { "<b>one</b> two <b>three", { { "one", true }, { " two ", false } } },
        { "<b", { { "<b", false } } },
        { "<b></b", {} },
        // Characters, not bytes: multi-byte text around the tags stays whole.
        { "\xc3\xa9t\xc3\xa9 <b>\xc3\xbc</b>!", { { "\xc3\xa9t\xc3\xa9 ", false }, { "\xc3\xbc", true }, { "!", false } } },
    };

    // fromUTF8 reads the literals as UTF-8 characters, so the multi-byte case checks character
    // positions, not byte offsets; the trace names the failing input.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (runsOf (juce::String::fromUTF8 (c.text)), c.runs);
    }
}

// The text that fuzzing found, its overlong bytes written in shortest form
// (as text that reaches the splitter always is): the same runs, in order.
TEST (RichTooltipText, TheTextFoundByFuzzingSplitsInOrder)
{
    const auto text = juce::String::fromUTF8 ("\xc4\x9dWW\xe1\x87\x87tai$<b>/ed</b> W\xe1\x87\x87p\x03\xe1\x87\x87p"
                                              "\xc4\x9dX\xe1\x87\x87p\xc4\x9dX\xe1\x87\x87p\xc4\x9dWWZ\xe1\x87\x87ta");
    const auto runs = runsOf (text);
    ASSERT_EQ (runs.size(), 3u);
    EXPECT_EQ (runs[0], std::make_pair (std::string ("\xc4\x9dWW\xe1\x87\x87tai$"), false));
    EXPECT_EQ (runs[1], std::make_pair (std::string ("/ed"), true));
    // Putting the tags back between the three runs must give the input again, so no character is
    // lost, doubled or moved; this also covers the third run, which is not checked on its own.
    EXPECT_EQ (juce::String::fromUTF8 ((runs[0].first + "<b>" + runs[1].first + "</b>" + runs[2].first).c_str()), text);
}

// The box is the layout plus padding: width is (int) (layout width + 14), height is (int) (layout
// height + 6) + 2. For example, a layout 22.6 wide and 15 high gives a 36 by 23 box.
TEST_F (RichTooltip, PlainTextIsOneRegularLine)
{
    const auto layout = lookAndFeel.createLayoutTooltipTextCustom ("Init");
    ASSERT_EQ (layout.getNumLines(), 1);
    ASSERT_EQ (layout.getLine (0).runs.size(), 1);
    const auto& run = *layout.getLine (0).runs.getFirst();
    EXPECT_EQ (run.font.getTypefacePtr().get(), CustomLookAndFeel::getCustomFontTypefaceRegular().get());
    EXPECT_FLOAT_EQ (run.font.getHeight(), 15.0f);
    EXPECT_EQ (run.colour, juce::Colours::black);

    EXPECT_NEAR (layout.getWidth(), regular().getStringWidthFloat ("Init"), 0.5f);
    EXPECT_NEAR (layout.getHeight(), 15.0f, 0.5f);

    const auto bounds = lookAndFeel.getTooltipBounds ("Init", { 100, 100 }, editorArea);
    EXPECT_EQ (bounds.getWidth(), (int) (layout.getWidth() + 14.0f));
    EXPECT_EQ (bounds.getHeight(), (int) (layout.getHeight() + 6.0f) + 2);
}

// At least four lines: the bold title, the empty line, and two or more wrapped body lines. Every
// line after the title must use the regular typeface only.
TEST_F (RichTooltip, HelpTextHasABoldTitleAnEmptyLineAndWrappedBody)
{
    const auto layout = lookAndFeel.createLayoutTooltipTextCustom (helpText);
    ASSERT_GE (layout.getNumLines(), 4);
    EXPECT_LE (layout.getWidth(), 400.0f);
    EXPECT_GT (layout.getWidth(), 300.0f) << "the body fills the width before it wraps";

    const auto& title = layout.getLine (0);
    ASSERT_FALSE (title.runs.isEmpty());
    EXPECT_EQ (title.runs.getFirst()->font.getTypefacePtr().get(), CustomLookAndFeel::getCustomFontTypefaceBold().get());
    EXPECT_TRUE (title.runs.getFirst()->font.isBold());
    EXPECT_FLOAT_EQ (title.runs.getFirst()->font.getHeight(), 15.0f);

    for (int i = 1; i < layout.getNumLines(); ++i)
        for (const auto* run : layout.getLine (i).runs)
            EXPECT_EQ (run->font.getTypefacePtr().get(), CustomLookAndFeel::getCustomFontTypefaceRegular().get()) << "line " << i;

    // The empty line leaves a gap of one line between title and body.
    const auto& body = layout.getLine (2);
    EXPECT_NEAR (body.lineOrigin.y - title.lineOrigin.y, 2 * 15.0f, 1.0f);
}

TEST_F (RichTooltip, SeveralRunsKeepTheirOwnFonts)
{
    // One line with three bold runs among regular ones; each run must keep its own typeface after
    // layout.
    const auto layout = lookAndFeel.createLayoutTooltipTextCustom ("Pitch <b>Sem</b> snaps to <b>semitones</b>, <b>Free</b> does not");
    ASSERT_EQ (layout.getNumLines(), 1);

    juce::StringArray boldTexts, regularTexts;
    const juce::String text = "Pitch Sem snaps to semitones, Free does not";
    for (const auto* run : layout.getLine (0).runs)
    {
        // stringRange indexes the text with its tags removed, which is why the run text is taken
        // from the plain string instead of the marked-up one.
        const auto runText = text.substring (run->stringRange.getStart(), run->stringRange.getEnd()).trim();
        if (run->font.getTypefacePtr() == CustomLookAndFeel::getCustomFontTypefaceBold())
            boldTexts.add (runText);
        else
            regularTexts.add (runText);
    }
    EXPECT_EQ (boldTexts.joinIntoString ("|"), "Sem|semitones|Free");
    EXPECT_TRUE (regularTexts.joinIntoString ("|").contains ("Pitch"));

    // Bold is wider than the same words in regular.
    const auto plain = lookAndFeel.createLayoutTooltipTextCustom (text);
    // The plain layout has the same words all in regular type, so the bold runs alone make the
    // marked-up line wider.
    EXPECT_GT (layout.getWidth(), plain.getWidth());
}

TEST_F (RichTooltip, UnclosedBoldTagHidesItselfAndTheRest)
{
    // Only "Tune " survives the split, and its trailing blank adds no width, so the width equals
    // that of "Tune".
    const auto layout = lookAndFeel.createLayoutTooltipTextCustom ("Tune <b>coarse");
    ASSERT_EQ (layout.getNumLines(), 1);
    EXPECT_NEAR (layout.getWidth(), regular().getStringWidthFloat ("Tune"), 0.5f); // a trailing blank takes no width

    // Nothing before the tag: an empty box.
    EXPECT_EQ (lookAndFeel.createLayoutTooltipTextCustom ("<b>no end").getNumLines(), 0);
    // With no lines the box is only its padding, 0 + 14 wide and 0 + 6 + 2 high. It sits at the
    // mouse (10, 10) moved by (24, 6), because that point is left of and above the area's centre.
    EXPECT_EQ (lookAndFeel.getTooltipBounds ("<b>no end", { 10, 10 }, editorArea), juce::Rectangle<int> (34, 16, 14, 8));
}

TEST_F (RichTooltip, EmptyTextAndEmptyBoldPairShowNothing)
{
    // Both inputs leave no visible characters, so each must give an empty layout and the same
    // padding-only box.
    for (const juce::String text : { "", "<b></b>" })
    {
        SCOPED_TRACE (text);
        const auto layout = lookAndFeel.createLayoutTooltipTextCustom (text);
        EXPECT_EQ (layout.getNumLines(), 0);
        EXPECT_EQ (layout.getWidth(), 0.0f);
        EXPECT_EQ (layout.getHeight(), 0.0f);
        EXPECT_EQ (lookAndFeel.getTooltipBounds (text, { 10, 10 }, editorArea), juce::Rectangle<int> (34, 16, 14, 8));
    }

    // An empty bold pair between two letters must add no width, so "a<b></b>b" measures like "ab".
    EXPECT_NEAR (lookAndFeel.createLayoutTooltipTextCustom ("a<b></b>b").getWidth(),
                 regular().getStringWidthFloat ("ab"), 0.5f);
}

// Forty words of the form "word0 " make a line over 1200 pixels wide, so wrapping at 400 must give
// at least three lines, each ending within 400.5.
TEST_F (RichTooltip, LongTextWrapsAt400)
{
    juce::String text;
    for (int i = 0; i < 40; ++i)
        text << "word" << i << ' ';
    ASSERT_GT (regular().getStringWidthFloat (text), 1200.0f);

    const auto layout = lookAndFeel.createLayoutTooltipTextCustom (text);
    EXPECT_LE (layout.getWidth(), 400.0f);
    EXPECT_GT (layout.getWidth(), 350.0f);
    EXPECT_GE (layout.getNumLines(), 3);
    for (int i = 0; i < layout.getNumLines(); ++i)
        EXPECT_LE (layout.getLine (i).getLineBoundsX().getEnd(), 400.5f) << "line " << i;

    const auto bounds = lookAndFeel.getTooltipBounds (text, { 100, 100 }, editorArea);
    // 414 is the 400-pixel wrap width plus the 14 pixels of horizontal padding.
    EXPECT_LE (bounds.getWidth(), 414);
    EXPECT_EQ (bounds.getHeight(), (int) (layout.getHeight() + 6.0f) + 2);

    // A tip wider than its area is cut to the area.
    const auto longWord = juce::String::repeatedString ("W", 60);
    const juce::Rectangle<int> smallArea (0, 0, 300, 200);
    // Sixty W characters are wider than the 300-pixel area. The box is cut to the area's full
    // width and starts at its left edge, wherever the mouse is.
    const auto cut = lookAndFeel.getTooltipBounds (longWord, { 250, 150 }, smallArea);
    EXPECT_EQ (cut.getX(), 0);
    EXPECT_EQ (cut.getWidth(), 300);
    EXPECT_TRUE (smallArea.contains (cut));
}

// The layout wraps between words, so one word wider than the tip is broken
// inside: the box stays 400 wide and its text on the screen.
TEST_F (RichTooltip, AWordWiderThanTheTipIsBrokenSoTheBoxStays400Wide)
{
    // The check at 422 makes sure the word really is wider than the wrap width before the cases
    // rely on that.
    const auto longWord = juce::String::repeatedString ("W", 60);
    ASSERT_GT (regular().getStringWidthFloat (longWord), 600.0f);

    struct Case { juce::String text; int visibleCharacters; };
    // visibleCharacters counts glyphs, and blanks produce none. "Tip: " + word + " end" gives 4 +
    // 60 + 3, and the last case gives 1 + 400 + 60 with its single blank left out.
    const Case cases[] {
        { longWord, 60 },
        { "Tip: " + longWord + " end", 4 + 60 + 3 },
        { "<b>" + longWord + "</b>", 60 },
        { "a " + juce::String::repeatedString ("i", 400) + "<b>" + longWord + "</b>", 1 + 400 + 60 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto layout = lookAndFeel.createLayoutTooltipTextCustom (c.text);
        EXPECT_LE (layout.getWidth(), 400.0f);
        EXPECT_GT (layout.getWidth(), 300.0f) << "the pieces fill the width";
        EXPECT_GE (layout.getNumLines(), 2);

        // Adding up the glyphs of every run on every line proves the broken word is split across
        // lines, not clipped or drawn twice.
        int glyphs = 0; // every character is still shown, once
        for (int i = 0; i < layout.getNumLines(); ++i)
        {
            EXPECT_LE (layout.getLine (i).getLineBoundsX().getEnd(), 400.5f) << "line " << i;
            for (const auto* run : layout.getLine (i).runs)
                glyphs += run->glyphs.size();
        }
        EXPECT_EQ (glyphs, c.visibleCharacters);

        EXPECT_LE (lookAndFeel.getTooltipBounds (c.text, { 100, 100 }, editorArea).getWidth(), 414);
    }
}

TEST_F (RichTooltip, PlacedBesideTheMouseAwayFromTheParentsCentre)
{
    // Horizontal and vertical placement are chosen separately. At or left of the centre, x is
    // mouse + 24; right of it, the right edge is mouse − 12. At or above the centre, y is mouse +
    // 6; below it, the bottom is mouse − 4. The result is then pushed inside the area. w and h
    // come from the plain "Init" box.
    const auto plain = lookAndFeel.getTooltipBounds ("Init", { 0, 0 }, editorArea);
    const auto w = plain.getWidth();
    const auto h = plain.getHeight();

    struct Case { const char* where; juce::Point<int> mouse; juce::Rectangle<int> area; juce::Point<int> topLeft; };
    const juce::Rectangle<int> offsetArea (200, 100, 600, 400); // centre (500, 300)
    // In the short case the mouse (15, 15) is above the centre (150, 20), so the box would go to y
    // 21, but 21 + h passes 40. It is moved up to 40 − h, while x stays 15 + 24.
    const Case cases[] {
        // Left of and above the centre: right of and below the mouse.
        { "top left", { 10, 10 }, editorArea, { 34, 16 } },
        { "centre counts as left and above", { 720, 537 }, editorArea, { 744, 543 } },
        // Right of or below the centre: the right edge 12 left of the mouse,
        // the bottom 4 above it.
        { "top right", { 1430, 10 }, editorArea, { 1430 - 12 - w, 16 } },
        { "bottom left", { 10, 1070 }, editorArea, { 34, 1070 - 4 - h } },
        { "bottom right", { 1439, 1074 }, editorArea, { 1439 - 12 - w, 1074 - 4 - h } },
        // The area need not start at 0.
        { "offset area, left", { 210, 110 }, offsetArea, { 234, 116 } },
        { "offset area, right", { 790, 490 }, offsetArea, { 790 - 12 - w, 490 - 4 - h } },
        // Pushed back inside: mouse beyond the area's edges.
        { "mouse left of the area", { -50, -50 }, editorArea, { 0, 0 } },
        { "mouse below the area", { 1500, 1200 }, editorArea, { 1440 - w, 1075 - h } },
        // A short area where a tip below the mouse would stick out.
        { "short area", { 15, 15 }, { 0, 0, 300, 40 }, { 39, 40 - h } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        const auto bounds = lookAndFeel.getTooltipBounds ("Init", c.mouse, c.area);
        EXPECT_EQ (bounds.getPosition(), c.topLeft);
        EXPECT_EQ (bounds.getWidth(), w);
        EXPECT_EQ (bounds.getHeight(), h);
        EXPECT_TRUE (c.area.contains (bounds));
    }
}

TEST_F (RichTooltip, TipLargerThanTheAreaIsCutToItsTopLeft)
{
    // The full help tip is taller than 60, so it cannot fit in the 100 by 40 area below; the check
    // at 494 makes sure of that.
    const auto full = lookAndFeel.getTooltipBounds (helpText, { 0, 0 }, editorArea);
    ASSERT_GT (full.getHeight(), 60);

    const juce::Rectangle<int> tiny (20, 30, 100, 40);
    // With the mouse at either corner of the tiny area, the result is exactly the area itself.
    for (const auto mouse : { juce::Point<int> { 25, 35 }, juce::Point<int> { 115, 65 } })
    {
        SCOPED_TRACE (mouse.toString());
        EXPECT_EQ (lookAndFeel.getTooltipBounds (helpText, mouse, tiny), tiny);
    }

    // Zero-sized area: an empty rectangle at the area's corner.
    EXPECT_EQ (lookAndFeel.getTooltipBounds ("Init", { 5, 5 }, { 7, 9, 0, 0 }), juce::Rectangle<int> (7, 9, 0, 0));
}

// The frame colour must be on all four corner pixels and the grey fill just inside the frame. The
// text's top-left at (5, 4) is checked through ink: none in columns 1 to 4 or rows 1 to 3, and
// some in the rest.
TEST_F (RichTooltip, DrawsAGreyBoxWithAFrameAndTheTextAtFiveFour)
{
    const auto bounds = lookAndFeel.getTooltipBounds ("Init", {}, editorArea);
    const auto image = paintTooltip (lookAndFeel, "Init", bounds);
    const juce::Colour outline (0xFF8E989B), grey (0xFFD3D3D3);

    for (const auto corner : { juce::Point<int> { 0, 0 }, { bounds.getWidth() - 1, 0 }, { 0, bounds.getHeight() - 1 },
                               { bounds.getWidth() - 1, bounds.getHeight() - 1 } })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y), outline) << corner.toString();
    EXPECT_EQ (image.getPixelAt (1, 1), grey);
    EXPECT_EQ (image.getPixelAt (bounds.getWidth() - 2, bounds.getHeight() - 2), grey);

    // Text starts at (5, 4): nothing dark to its left or above it.
    EXPECT_EQ (inkedPixels (image, { 1, 1, 4, bounds.getHeight() - 2 }), 0);
    EXPECT_EQ (inkedPixels (image, { 1, 1, bounds.getWidth() - 2, 3 }), 0);
    EXPECT_GT (inkedPixels (image, { 5, 4, bounds.getWidth() - 6, bounds.getHeight() - 5 }), 20);
}

TEST_F (RichTooltip, DrawingUsesTheLookAndFeelsColoursNotTheWindows)
{
    // The window's red background and yellow text colours are set only to show that drawTooltip
    // ignores them. The pixel (30, 22) is below the text and must still show the look-and-feel's
    // grey.
    juce::TooltipWindow window (nullptr, 0);
    window.setColour (juce::TooltipWindow::backgroundColourId, juce::Colours::red);
    window.setColour (juce::TooltipWindow::textColourId, juce::Colours::yellow);
    window.setLookAndFeel (&lookAndFeel);
    window.setSize (60, 25);

    juce::Image image (juce::Image::ARGB, 60, 25, true);
    {
        juce::Graphics g (image);
        lookAndFeel.drawTooltip (g, "Init", 60, 25);
    }
    window.setLookAndFeel (nullptr);

    EXPECT_EQ (image.getPixelAt (30, 22), juce::Colour (0xFFD3D3D3));
    EXPECT_GT (inkedPixels (image, image.getBounds().reduced (2)), 20);
}

TEST_F (RichTooltip, BoldRunsDrawHeavierThanRegularOnes)
{
    const juce::Rectangle<int> area (0, 0, 120, 30);
    const auto boldInk = inkedPixels (paintTooltip (lookAndFeel, "<b>Decay</b>", area), area.reduced (2));
    const auto regularInk = inkedPixels (paintTooltip (lookAndFeel, "Decay", area), area.reduced (2));
    // The bold word must leave at least a fifth more ink than the same word in regular type.
    EXPECT_GT (boldInk, regularInk + regularInk / 5);
}

TEST_F (RichTooltip, WritesTooltipPicture)
{
    const auto text = helpText + "\n\n<b>Sem</b>: semitones, <b>Free</b>: any pitch. A stray </b> stays visible";
    const auto bounds = lookAndFeel.getTooltipBounds (text, { 40, 30 }, editorArea);
    EXPECT_LE (bounds.getWidth(), 414);

    // The image leaves a 20-pixel dark margin right of and below the box, and the white 6-pixel
    // dot centred on (40, 30) marks where the mouse is.
    juce::Image image (juce::Image::ARGB, bounds.getRight() + 20, bounds.getBottom() + 20, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xFF323E44));
        g.setColour (juce::Colours::white);
        g.fillEllipse (37.0f, 27.0f, 6.0f, 6.0f); // the mouse
        // Moving the origin to the box's position lets drawTooltip paint at its usual (0, 0) while
        // the box lands where getTooltipBounds placed it.
        g.setOrigin (bounds.getPosition());
        lookAndFeel.drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
    }

    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile ("CustomLookAndFeel_tooltip.png");
    // The old picture is deleted first because juce::FileOutputStream writes on from the end of an
    // existing file.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}
