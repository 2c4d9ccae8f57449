/*
 * Checks CustomLookAndFeel on its own: the colours it sets over LookAndFeel_V4, the combo box
 * font, label placement and popup options, the popup menu font, and the pixels it draws for combo
 * boxes and table header columns. Drawing calls the look-and-feel's draw methods directly into
 * transparent or filled images, and inkDifferingFrom measures where visible ink landed. The
 * LookAndFeelTest fixture attaches the look-and-feel through adopt and detaches it in TearDown.
 * One test also writes a PNG of two combo boxes and a hand-drawn menu for people to look at.
 */
#include "controls/CustomLookAndFeel.h"
#include "model/Constants.h"

#include <gtest/gtest.h>

namespace
{
// count is the number of ink pixels, and left and right are the smallest and largest x among them.
// With no ink, left stays at the int maximum and right at -1.
struct Ink
{
    int count = 0;
    int left = std::numeric_limits<int>::max();
    int right = -1;
};

// Pixels inside the area whose colour differs noticeably from the given one.
Ink inkDifferingFrom (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    Ink ink;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // Sums the absolute differences of all four channels, and only a sum above 60 counts
            // as ink, so faint antialiased edges are ignored. Against fully clear, any pixel whose
            // channels and alpha add up to more than 60 counts.
            const auto distance = std::abs (pixel.getRed() - background.getRed())
                                + std::abs (pixel.getGreen() - background.getGreen())
                                + std::abs (pixel.getBlue() - background.getBlue())
                                + std::abs (pixel.getAlpha() - background.getAlpha());
            if (distance > 60)
            {
                ++ink.count;
                ink.left = std::min (ink.left, x);
                ink.right = std::max (ink.right, x);
            }
        }
    return ink;
}

bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    // Compares pixel by pixel over a's width and height; the tests pass images painted at the same
    // size.
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

void writePng (const juce::Image& image, const char* name)
{
    const auto file = juce::File (PELMORO_TEST_OUTPUT_DIR).getChildFile (name);
    // Deletes the file first because a FileOutputStream on an existing file writes at its end. If
    // the stream fails to open, ASSERT_TRUE returns from this void helper.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
}

class LookAndFeelTest : public ::testing::Test
{
protected:
    CustomLookAndFeel lookAndFeel; // first, so it outlives every component below

    void TearDown() override
    {
        // A SafePointer becomes null once its component is destroyed, and the components are
        // locals of the test body, so the null check skips any that are already gone.
        for (auto& component : components)
            if (component != nullptr)
                component->setLookAndFeel (nullptr);
    }

    template <typename ComponentType>
    ComponentType& adopt (ComponentType& component)
    {
        component.setLookAndFeel (&lookAndFeel);
        components.emplace_back (&component);
        return component;
    }

private:
    std::vector<juce::Component::SafePointer<juce::Component>> components;
};

juce::Image paintComboBox (CustomLookAndFeel& lookAndFeel, juce::ComboBox& box)
{
    juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
    juce::Graphics g (image);
    // Calls drawComboBox directly, with the button not down and an empty button rectangle, into an
    // image left transparent, so the image holds only what drawComboBox paints.
    lookAndFeel.drawComboBox (g, box.getWidth(), box.getHeight(), false, 0, 0, 0, 0, box);
    return image;
}
} // namespace

TEST_F (LookAndFeelTest, SetsTheThirteenColoursOverTheDarkScheme)
{
    struct ColourCase { const char* name; int id; juce::uint32 argb; };
    // The first thirteen rows are the colours set over the base scheme. Each is checked as exact
    // ARGB, and SCOPED_TRACE names the row on failure.
    const ColourCase colours[] {
        { "combo background", juce::ComboBox::backgroundColourId, 0xFFD3D3D3 },
        { "combo text", juce::ComboBox::textColourId, 0xFF000000 },
        { "combo arrow", juce::ComboBox::arrowColourId, 0xFF8E989B },
        { "combo focused outline", juce::ComboBox::focusedOutlineColourId, 0xFF000000 },
        { "menu background", juce::PopupMenu::backgroundColourId, 0xFFD3D3D3 },
        { "menu text", juce::PopupMenu::textColourId, 0xFF000000 },
        { "menu header text", juce::PopupMenu::headerTextColourId, 0xFF000000 },
        { "menu highlight", juce::PopupMenu::highlightedBackgroundColourId, 0xFFFF9900 },
        { "tooltip background", juce::TooltipWindow::backgroundColourId, 0xFFD3D3D3 },
        { "tooltip outline", juce::TooltipWindow::outlineColourId, 0xFF8E989B },
        { "tooltip text", juce::TooltipWindow::textColourId, 0xFF000000 },
        { "scroll bar thumb", juce::ScrollBar::thumbColourId, 0xFFFF9900 },
        { "table header outline", juce::TableHeaderComponent::outlineColourId, 0xFF263238 },
        // Left to the base scheme, relied on by the drawing.
        { "combo outline", juce::ComboBox::outlineColourId, 0xFF8E989B },
        { "menu highlighted text", juce::PopupMenu::highlightedTextColourId, 0xFFFFFFFF },
        { "table header text", juce::TableHeaderComponent::textColourId, 0xFF000000 },
    };

    for (const auto& c : colours)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (lookAndFeel.findColour (c.id).getARGB(), c.argb);
    }

    // Two of the literals are tied to project constants: the menu highlight equals dadOrange, and
    // the table header outline equals dadDarkGrey.
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId), constants::dadOrange);
    EXPECT_EQ (lookAndFeel.findColour (juce::TableHeaderComponent::outlineColourId), constants::dadDarkGrey);

    // Everything else is the dark scheme of the base.
    const juce::LookAndFeel_V4 base;
    // The ids are cast to int so the braced list has a single element type.
    for (const auto id : { (int) juce::TextButton::buttonColourId, (int) juce::Label::textColourId,
                           (int) juce::ResizableWindow::backgroundColourId, (int) juce::ScrollBar::trackColourId,
                           (int) juce::TableHeaderComponent::backgroundColourId })
        EXPECT_EQ (lookAndFeel.findColour (id), base.findColour (id)) << std::hex << id;
}

TEST_F (LookAndFeelTest, ComboBoxTextSitsLeftOfTheArrowInTheEmbeddedFont)
{
    struct SizeCase { int width, height; float fontHeight; };
    // The font height is 0.85 of the box height, capped at 14: 10 gives 8.5 and 16 gives 13.6,
    // while 17 would give 14.45 and so stops at 14.
    const SizeCase sizes[] { { 120, 10, 8.5f }, { 120, 16, 13.6f }, { 120, 17, 14.0f }, { 90, 24, 14.0f }, { 200, 30, 14.0f } };

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (testing::Message() << size.width << " x " << size.height);
        juce::ComboBox box;
        juce::Label label;
        box.setSize (size.width, size.height);

        EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (box).getHeight(), size.fontHeight);

        lookAndFeel.positionComboBoxText (box, label);
        // The label leaves 18 pixels on the right for the arrow, starts 2 from the top and ends 1
        // from the bottom; for example, a box 24 high gives a label 21 rows high starting at y 2.
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (0, 2, size.width - 18, size.height - 3));
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), size.fontHeight);
        EXPECT_EQ (label.getFont().getTypefacePtr().get(), CustomLookAndFeel::getCustomFontTypefaceRegular().get());
    }
}

TEST_F (LookAndFeelTest, ComboBoxUsingTheLookAndFeelPlacesItsOwnLabel)
{
    juce::ComboBox box;
    adopt (box);
    box.setBounds (0, 0, 150, 24);
    box.addItem ("Variation 12", 13);
    box.setSelectedId (13, juce::dontSendNotification);

    // Child 0 is the box's own label. Once the box uses this look-and-feel, setting its bounds
    // positions the label through positionComboBoxText: 150 - 18 = 132 wide and 24 - 3 = 21 high.
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 2, 132, 21));
    EXPECT_EQ (label->getFont().getTypefacePtr().get(), CustomLookAndFeel::getCustomFontTypefaceRegular().get());
}

TEST_F (LookAndFeelTest, ComboBoxPopupAsksForEightColumnsOfTallItems)
{
    for (const int labelHeight : { 10, 17, 40 })
    {
        SCOPED_TRACE (labelHeight);
        juce::ComboBox box;
        juce::Label label;
        box.setSize (140, 24);
        label.setSize (100, labelHeight);
        for (int id = 1; id <= 30; ++id)
            box.addItem (juce::String (id), id);
        box.setSelectedId (7, juce::dontSendNotification);

        const auto options = lookAndFeel.getOptionsForComboBoxPopupMenu (box, label);
        // The options are the same for every label height: at least 8 columns, items 22 high, and
        // a minimum width equal to the box's 140. The selected id 7 is both kept visible and
        // preselected.
        EXPECT_EQ (options.getMinimumNumColumns(), 8);
        EXPECT_EQ (options.getStandardItemHeight(), 22);
        EXPECT_EQ (options.getMaximumNumColumns(), 1);
        EXPECT_EQ (options.getMinimumWidth(), 140);
        EXPECT_EQ (options.getTargetComponent(), &box);
        EXPECT_EQ (options.getItemThatMustBeVisible(), 7);
        EXPECT_EQ (options.getInitiallySelectedItemId(), 7);
    }
}

TEST_F (LookAndFeelTest, PopupMenusUseTheRegularFontAt14)
{
    // Popup menus use the same regular typeface as combo boxes, at a fixed height of 14.
    const auto font = lookAndFeel.getPopupMenuFont();
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
    EXPECT_EQ (font.getTypefacePtr().get(), CustomLookAndFeel::getCustomFontTypefaceRegular().get());
}

TEST_F (LookAndFeelTest, ComboBoxIsASquareGreyBoxWithAnOutlineAndAChevron)
{
    juce::ComboBox box;
    box.setSize (100, 24);
    adopt (box);
    // Painted at 100 x 24, the box is a one-pixel frame in the outline colour around the grey
    // fill, with square corners.
    const auto image = paintComboBox (lookAndFeel, box);

    const juce::Colour grey (0xFFD3D3D3);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xFF8E989B)) << "square corner, framed";
    EXPECT_EQ (image.getPixelAt (99, 23), juce::Colour (0xFF8E989B));
    EXPECT_EQ (image.getPixelAt (50, 0), juce::Colour (0xFF8E989B));
    EXPECT_EQ (image.getPixelAt (1, 1), grey);
    EXPECT_EQ (image.getPixelAt (50, 12), grey);

    // The chevron spans x 86..96 and y 10..15 (cy = 12) and nothing else is drawn.
    const auto chevron = inkDifferingFrom (image, { 80, 5, 19, 14 }, grey);
    // Ink is measured against the grey, so only the chevron counts. The left 83 interior columns
    // must hold no ink at all, since no item text is drawn.
    EXPECT_GT (chevron.count, 10);
    EXPECT_GE (chevron.left, 85);
    EXPECT_LE (chevron.right, 97);
    EXPECT_EQ (inkDifferingFrom (image, { 1, 1, 83, 22 }, grey).count, 0);

    // Its tip, at (91, 15), is the arrow colour at alpha 0.9 over the grey.
    const auto tip = image.getPixelAt (91, 14);
    EXPECT_NEAR (tip.getRed(), 0x8E * 0.9 + 0xD3 * 0.1, 8);
    EXPECT_NEAR (tip.getBlue(), 0x9B * 0.9 + 0xD3 * 0.1, 8);
}

TEST_F (LookAndFeelTest, ComboBoxArrowFadesWhenAnAncestorIsDisabled)
{
    // Only the parent is disabled; box.isEnabled follows it, and the arrow's alpha drops.
    juce::Component strip;
    juce::ComboBox box;
    strip.setSize (200, 50);
    strip.addAndMakeVisible (box);
    box.setBounds (0, 0, 100, 24);
    adopt (box);

    const auto enabled = paintComboBox (lookAndFeel, box);
    strip.setEnabled (false);
    EXPECT_FALSE (box.isEnabled());
    const auto disabled = paintComboBox (lookAndFeel, box);

    const auto enabledTip = enabled.getPixelAt (91, 14);
    const auto disabledTip = disabled.getPixelAt (91, 14);
    // At alpha 0.2 the expected red is 142 * 0.2 + 211 * 0.8, about 197, which is lighter than the
    // enabled tip.
    EXPECT_NEAR (disabledTip.getRed(), 0x8E * 0.2 + 0xD3 * 0.8, 8);
    EXPECT_LT (enabledTip.getRed(), disabledTip.getRed());
    // Box and frame stay as they are.
    EXPECT_EQ (disabled.getPixelAt (0, 0), enabled.getPixelAt (0, 0));
    EXPECT_EQ (disabled.getPixelAt (50, 12), enabled.getPixelAt (50, 12));
}

TEST_F (LookAndFeelTest, TableHeaderColumnTitleAndSortArrow)
{
    juce::TableHeaderComponent header;
    adopt (header);
    const juce::Colour clear (0x00000000);

    // Draws one column through drawTableHeaderColumn into a clear 100 x 24 image, so anything the
    // column does not draw stays transparent.
    const auto paintColumn = [&] (int columnId, int flags, bool over, bool down, const juce::String& title)
    {
        juce::Image image (juce::Image::ARGB, 100, 24, true);
        juce::Graphics g (image);
        lookAndFeel.drawTableHeaderColumn (g, header, title, columnId, 100, 24, over, down, flags);
        return image;
    };

    // A sorted column 24 high gives its right 12 (less the 4 margin) to the
    // arrow, whose box is 8 x 20 at x 86..94.
    for (const int flags : { (int) juce::TableHeaderComponent::sortedForwards, (int) juce::TableHeaderComponent::sortedBackwards })
    {
        SCOPED_TRACE (flags);
        const auto sorted = paintColumn (1, flags, false, false, "");
        // With no title, only the arrow is drawn, so all the ink against clear falls inside the
        // arrow box.
        const auto arrow = inkDifferingFrom (sorted, sorted.getBounds(), clear);
        EXPECT_GT (arrow.count, 10);
        EXPECT_GE (arrow.left, 86);
        EXPECT_LE (arrow.right, 94);

        // Ink is counted separately in the upper and lower 12 rows: forwards has more ink below,
        // and backwards more above.
        const auto upper = inkDifferingFrom (sorted, { 0, 0, 100, 12 }, clear).count;
        const auto lower = inkDifferingFrom (sorted, { 0, 12, 100, 12 }, clear).count;
        // The triangle's wide base lies opposite its tip.
        if (flags == juce::TableHeaderComponent::sortedForwards)
            EXPECT_GT (lower, upper) << "points up";
        else
            EXPECT_GT (upper, lower) << "points down";
    }

    EXPECT_EQ (inkDifferingFrom (paintColumn (1, 0, false, false, ""), { 0, 0, 100, 24 }, clear).count, 0)
        << "no background, no arrow";

    // Hovering and pressing change nothing.
    const auto plain = paintColumn (2, juce::TableHeaderComponent::sortedForwards, false, false, "Kit");
    EXPECT_TRUE (imagesEqual (plain, paintColumn (2, juce::TableHeaderComponent::sortedForwards, true, false, "Kit")));
    EXPECT_TRUE (imagesEqual (plain, paintColumn (2, juce::TableHeaderComponent::sortedForwards, true, true, "Kit")));

    // Column 3 (kit names) reads from the left edge, the others are centred.
    const auto nameColumn = inkDifferingFrom (paintColumn (3, 0, false, false, "Name"), { 0, 0, 100, 24 }, clear);
    // Column id 3 is left-aligned, with its text starting 4 to 6 pixels in.
    EXPECT_GE (nameColumn.left, 4);
    EXPECT_LE (nameColumn.left, 6);
    const auto centred = inkDifferingFrom (paintColumn (4, 0, false, false, "Name"), { 0, 0, 100, 24 }, clear);
    // Column 4 is centred: left + right near 99 puts the midpoint at 49.5, the middle of 100
    // columns, and equal ink widths show the same text drawn at the same size.
    EXPECT_NEAR (centred.left + centred.right, 99, 3);
    EXPECT_EQ (centred.right - centred.left, nameColumn.right - nameColumn.left);

    // A sorted column keeps the title clear of the arrow.
    const auto longTitle = paintColumn (1, juce::TableHeaderComponent::sortedForwards, false, false, "A rather long column title");
    // Measured only left of the arrow box at x 86, the title's ink must end by x 83, so the text
    // stays clear of the arrow.
    const auto titleInk = inkDifferingFrom (longTitle, { 0, 0, 86, 24 }, clear);
    EXPECT_GE (titleInk.left, 4);
    EXPECT_LE (titleInk.right, 83);

    // Tiny columns draw without asserting.
    juce::Image tiny (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (tiny);
    // Sizes of 3 x 2 and 0 x 0 leave no room for an arrow or margin, and these calls only need to
    // return.
    lookAndFeel.drawTableHeaderColumn (g, header, "Bank", 1, 3, 2, false, false, juce::TableHeaderComponent::sortedForwards);
    lookAndFeel.drawTableHeaderColumn (g, header, "Bank", 3, 0, 0, false, false, juce::TableHeaderComponent::sortedBackwards);
}

TEST_F (LookAndFeelTest, WritesComboBoxAndPopupMenuPicture)
{
    juce::ComboBox enabledBox, disabledBox;
    juce::Component disabledStrip;
    disabledStrip.setSize (200, 30);
    disabledStrip.addAndMakeVisible (disabledBox);
    // The disabled box gets its state from the disabled parent, as in the arrow-fade test.
    disabledStrip.setEnabled (false);
    for (auto* box : { &enabledBox, &disabledBox })
    {
        adopt (*box);
        box->setBounds (0, 0, 150, 24);
        box->addItem ("Variation 12", 13);
        box->setSelectedId (13, juce::dontSendNotification);
    }

    juce::Image image (juce::Image::ARGB, 360, 120, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xFF323E44));

        for (auto [box, y] : { std::pair<juce::ComboBox*, int> { &enabledBox, 8 }, { &disabledBox, 40 } })
        {
            juce::Graphics::ScopedSaveState state (g);
            // Each box is painted at its place in the picture, (8, 8) or (8, 40), under a saved
            // state so the origin shift does not carry over to the next box.
            g.setOrigin ({ 8, y });
            box->paintEntireComponent (g, false);
        }

        struct Item { const char* text; bool highlighted; bool ticked; };
        const Item items[] { { "Copy kit", false, false }, { "Paste kit", true, false }, { "Import dump...", false, true } };
        // Three menu items of 22 rows each, 66 in total, sit on the right side of the picture.
        juce::Rectangle<int> menuArea (180, 8, 170, 3 * 22);
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (menuArea);
            g.setOrigin (menuArea.getPosition());
            // The background is drawn once with the clip and origin set to the menu area; each
            // item is then drawn with its own origin, 22 rows lower than the one before.
            lookAndFeel.drawPopupMenuBackground (g, menuArea.getWidth(), menuArea.getHeight());
        }
        for (int i = 0; i < 3; ++i)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin ({ menuArea.getX(), menuArea.getY() + i * 22 });
            // The flags passed are: not a separator, active, the item's own highlight and tick
            // flags, and no submenu; no shortcut, icon or text colour is given.
            lookAndFeel.drawPopupMenuItem (g, { 0, 0, menuArea.getWidth(), 22 }, false, true, items[i].highlighted,
                                           items[i].ticked, false, items[i].text, {}, nullptr, nullptr);
        }
    }

    writePng (image, "CustomLookAndFeel_comboAndMenu.png");

    // The highlighted item is orange, the others grey.
    EXPECT_EQ (image.getPixelAt (180 + 160, 8 + 22 + 11), juce::Colour (0xFFFF9900));
    EXPECT_EQ (image.getPixelAt (180 + 160, 8 + 11), juce::Colour (0xFFD3D3D3));
    EXPECT_EQ (image.getPixelAt (8 + 60, 40 + 12), juce::Colour (0xFFD3D3D3)) << "disabled box keeps its grey";
}
