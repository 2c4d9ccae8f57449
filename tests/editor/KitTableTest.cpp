/*
 * Tests the kit area of MainComponent on a plain component, with no editor fixture. It covers the
 * kit table's header, rows, cell text, bold pending cells and painting, its selection and
 * right-click callbacks, the kit-name field's look and length limit, and the kit strip's controls.
 * Each test builds a fresh MainComponent and stops its timer, so nothing runs between steps.
 * Painting is checked by drawing into images and comparing pixels, either against a cell drawn by
 * hand in the expected font or against fixed colours at known points.
 */
#include "editor/MainComponent.h"
#include "TestSupport.h"

#include "../controls/KnobTestSupport.h"

#include <gtest/gtest.h>

// The kit strip and the table of all kits.

namespace
{
class KitArea : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor = std::make_unique<MainComponent>();
        // Stopped so the component's timer callback cannot change state while a test drives it
        // directly.
        editor->stopTimer();
    }

    juce::MouseEvent clickOnTable (juce::ModifierKeys mods)
    {
        // The point lies below the 24-pixel header; the tests pass the row to cellClicked
        // themselves, so only the modifier keys decide the outcome.
        return knobTest::mouseEventAt (editor->tlbKits, { 10.0f, 40.0f }, { 10.0f, 40.0f }, false, mods);
    }

    std::unique_ptr<MainComponent> editor;
};

// A cell painted by the model, and the same text drawn by hand in a font.
juce::Image paintedCell (CustomTableListBoxModel& model, int row, int column)
{
    // 30 × 22 is one slot column's width by the row height; the image starts transparent, so only
    // drawn pixels differ.
    juce::Image image (juce::Image::ARGB, 30, 22, true);
    juce::Graphics g (image);
    // The row is painted as not selected, so only the cell's own text is drawn.
    model.paintCell (g, row, column, 30, 22, false);
    return image;
}

juce::Image drawnCell (const juce::String& text, const juce::Font& font)
{
    juce::Image image (juce::Image::ARGB, 30, 22, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.setFont (font);
    // Inset 2 pixels on each side, centred, with an ellipsis allowed when the text is too long;
    // paintCell must match this layout pixel for pixel.
    g.drawText (text, 2, 0, 26, 22, juce::Justification::centred, true);
    return image;
}

} // namespace

TEST_F (KitArea, HeaderHasThirteenFixedColumns)
{
    struct Column { const char* title; int width; int minimumWidth; };
    const Column columns[] { { "Bank", 32, 20 }, { "Kit", 32, 20 }, { "Name", 74, 30 }, { "BD", 30, 30 },
                             { "SD", 30, 30 },   { "LT", 30, 30 },  { "HT", 30, 30 },   { "HH", 30, 30 },
                             { "CL", 30, 30 },   { "RS", 30, 30 },  { "CR", 30, 30 },   { "RD", 30, 30 },
                             { "LFOs", 30, 30 } };
    auto& header = editor->tlbKits.getHeader();
    ASSERT_EQ (header.getNumColumns (true), 13);
    // 32 + 32 + 74 + ten columns of 30 = 438.
    EXPECT_EQ (header.getTotalWidth(), 438);
    for (int i = 0; i < 13; ++i)
    {
        const int id = i + 1;
        SCOPED_TRACE (columns[i].title);
        EXPECT_EQ (header.getColumnIdOfIndex (i, true), id);
        EXPECT_EQ (header.getColumnName (id), juce::String (columns[i].title));
        EXPECT_EQ (header.getColumnWidth (id), columns[i].width);
        header.setColumnWidth (id, 1); // clamped to the minimum
        EXPECT_EQ (header.getColumnWidth (id), columns[i].minimumWidth);
        header.setColumnWidth (id, 1000); // no maximum
        EXPECT_EQ (header.getColumnWidth (id), 1000);
    }
    // Sort column 0 means no column sorts the table.
    EXPECT_EQ (header.getSortColumnId(), 0);

    EXPECT_EQ (editor->tlbKits.getHeaderHeight(), 24);
    EXPECT_EQ (editor->tlbKits.getOutlineThickness(), 1);
    EXPECT_EQ (editor->tlbKits.getRowHeight(), 22);
    EXPECT_EQ (editor->tlbKits.findColour (juce::ListBox::backgroundColourId), constants::dadLightGrey);
    EXPECT_EQ (editor->tlbKits.findColour (juce::ListBox::outlineColourId), constants::dadMediumGrey);
    EXPECT_EQ (header.findColour (juce::TableHeaderComponent::outlineColourId), constants::dadMediumGrey);
    EXPECT_EQ (header.findColour (juce::TableHeaderComponent::backgroundColourId), juce::Colours::lightgrey);
    EXPECT_EQ (editor->tlbKits.getName(), "tlbKits");
    EXPECT_EQ (editor->tlbKits.getParentComponent(), editor.get());
}

TEST_F (KitArea, RowsFollowTheKitListOnceUpdated)
{
    CustomTableListBoxModel unbound;
    // A model with no kit list reports zero rows and empty text.
    EXPECT_EQ (unbound.getNumRows(), 0);
    EXPECT_EQ (unbound.getCellText (0, 1), juce::String());

    // Before factory data loads, only the three user banks of 256 kits are listed.
    EXPECT_EQ (editor->tlbmKits.getNumRows(), 768);
    EXPECT_EQ (editor->tlbKits.getSelectedRow(), -1);

    editor->dataModel.loadFactoryData();
    // updateContent makes the list box ask the model again, which then sees the 256 factory kits
    // as well.
    editor->tlbKits.updateContent();
    EXPECT_EQ (editor->tlbmKits.getNumRows(), 1024);
    EXPECT_EQ (editor->tlbKits.getNumRows(), 1024);

    // Row 768 is the first factory kit: its bank shows as ROM, and its kit numbers run from 0 to
    // 255.
    EXPECT_EQ (editor->tlbmKits.getCellText (768, 1), "ROM");
    EXPECT_EQ (editor->tlbmKits.getCellText (768, 2), "0");
    EXPECT_EQ (editor->tlbmKits.getCellText (1023, 2), "255");
    EXPECT_EQ (editor->tlbmKits.getCellText (1024, 1), juce::String());
}

TEST_F (KitArea, CellsShowTheKitAndItsPendingSlotsBold)
{
    // The flat index 2 * 256 + 7 is bank 2, kit 7.
    auto* kit = editor->dataModel.getKit (2 * 256 + 7);
    ASSERT_NE (kit, nullptr);
    kit->name = "Groove";
    kit->variationNumbers[4] = 123;
    const int row = 2 * 256 + 7;

    auto& model = editor->tlbmKits;
    EXPECT_EQ (model.getCellText (row, 1), "2");
    EXPECT_EQ (model.getCellText (row, 2), "7");
    EXPECT_EQ (model.getCellText (row, 3), "Groove");
    // Columns 4 to 13 show the ten variation numbers, so slot s is in column s + 4; slot 4 is in
    // column 8.
    EXPECT_EQ (model.getCellText (row, 8), "123");
    EXPECT_EQ (model.getCellText (row, 4), juce::String (kit->variationNumbers[0]));
    // Column ids outside 1 to 13 give empty text.
    EXPECT_EQ (model.getCellText (row, 0), juce::String());
    EXPECT_EQ (model.getCellText (row, 14), juce::String());

    // A pending name alone makes nothing bold.
    kit->dirtyBits = 1 << kits::nameDirtyBit;
    for (int column = 1; column <= 13; ++column)
        EXPECT_FALSE (model.isCellBold (row, column)) << column;

    // Bit s marks slot s as pending, so bit 4 makes only column 8 bold.
    kit->dirtyBits |= 1 << 4; // the hi-hat slot
    for (int column = 1; column <= 13; ++column)
        EXPECT_EQ (model.isCellBold (row, column), column == 8) << column;

    EXPECT_EQ (model.dirtyFont.getTypefacePtr(), CustomLookAndFeel::getCustomFontMonoBold().getTypefacePtr());
    EXPECT_EQ (model.regularFont.getTypefacePtr(), CustomLookAndFeel::getCustomFontMonoRegular().getTypefacePtr());
    EXPECT_EQ (model.dirtyFont.getHeight(), 17.0f);
    EXPECT_EQ (model.regularFont.getHeight(), 17.0f);

    // Painting draws what the two say.
    EXPECT_TRUE (testSupport::samePixels (paintedCell (model, row, 8), drawnCell ("123", model.dirtyFont)));
    // Column 7 is a slot without a dirty bit, so it is drawn in the regular font.
    EXPECT_TRUE (testSupport::samePixels (paintedCell (model, row, 7), drawnCell (model.getCellText (row, 7), model.regularFont)));
}

TEST_F (KitArea, SelectionCallsBackOnlyWhileEnabled)
{
    std::vector<int> calls;
    editor->tlbKits.selectedRowChanged = [&calls] (int row) { calls.push_back (row); };

    editor->tlbKits.selectRow (5);
    EXPECT_EQ (calls, std::vector<int> { 5 });

    // With callbackEnabled false, selectRow still moves the selection, but the callback is not
    // called.
    editor->tlbKits.callbackEnabled = false;
    editor->tlbKits.selectRow (9);
    editor->tlbKits.callbackEnabled = true;
    EXPECT_EQ (calls, std::vector<int> { 5 });
    EXPECT_EQ (editor->tlbKits.getSelectedRow(), 9);

    editor->tlbKits.selectRow (10);
    EXPECT_EQ (calls, (std::vector<int> { 5, 10 }));

    editor->tlbKits.selectedRowChanged = nullptr; // an empty callback drops the change
    editor->tlbKits.selectRow (11);
}

TEST_F (KitArea, OnlyARightClickReachesTheMenuCallback)
{
    int calls = 0;
    editor->tlbmKits.rightMouseButtonClicked = [&calls] { ++calls; };

    editor->tlbmKits.cellClicked (3, 2, clickOnTable (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
    EXPECT_EQ (calls, 0);
    // A left click leaves rightClickedRow at -1, its value before any right click.
    EXPECT_EQ (editor->tlbmKits.rightClickedRow, -1);

    editor->tlbmKits.cellClicked (3, 2, clickOnTable (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_EQ (calls, 1);
    // The right click records the clicked row before calling back.
    EXPECT_EQ (editor->tlbmKits.rightClickedRow, 3);

    editor->tlbmKits.rightMouseButtonClicked = nullptr;
    editor->tlbmKits.cellClicked (4, 2, clickOnTable (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
}

namespace
{
// Counts the menus the editor opens and answers nothing.
struct MenuCountingUi : EditorUi
{
    void ask (const EditorQuestion&, std::function<void (int)>) override {}
    void inform (juce::MessageBoxIconType, const juce::String&, const juce::String&) override {}
    void chooseFile (const EditorFileRequest&, std::function<void (const juce::File&)>) override {}
    void showMenu (const juce::PopupMenu&, std::function<void (int)>) override { ++*menus; }
    void openFolder (const juce::File&) override {}

    // Shared, so the test keeps reading the count after the ui object has been moved into the
    // editor.
    std::shared_ptr<int> menus = std::make_shared<int> (0);
};
} // namespace

// The list box selects the clicked row before the click reaches the model;
// while that selection has not made the row's kit current (a "Save?" question
// is open), the kit menu must not open on the old kit.
TEST_F (KitArea, RightClickOnARowThatIsNotTheCurrentKitOpensNoMenu)
{
    auto ui = std::make_unique<MenuCountingUi>();
    const auto menus = ui->menus;
    editor->setUi (std::move (ui));
    // Kit 5 is made current directly, without going through setKit.
    editor->currentKit = editor->dataModel.getKit (5);

    // Row 7 is not the current kit, so no menu opens.
    editor->tlbmKits.cellClicked (7, 3, clickOnTable (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_EQ (*menus, 0);

    editor->currentKit = nullptr;
    // With no current kit, a right click on row 5 opens no menu either.
    editor->tlbmKits.cellClicked (5, 3, clickOnTable (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier)));
    EXPECT_EQ (*menus, 0);
}

TEST_F (KitArea, KitNameEditorTakesEightCharactersInTheDisplayLook)
{
    auto& name = editor->kitNameEditor;
    EXPECT_EQ (name.getParentComponent(), &editor->kitStrip);
    EXPECT_FALSE (name.isMultiLine());
    EXPECT_EQ (name.findColour (juce::TextEditor::textColourId), juce::Colour (0xFF2D2D2D));
    EXPECT_EQ (name.findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xFF7BDF00));
    EXPECT_EQ (name.getLeftIndent(), 4);
    EXPECT_EQ (name.getTopIndent(), 4);

    const auto font = name.getFont();
    // The typeface pointer must be the shared mono medium one, not a copy with the same name.
    EXPECT_EQ (font.getTypefacePtr(), CustomLookAndFeel::getCustomFontTypefaceMonoMedium());
    EXPECT_EQ (font.getHeight(), 24.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.015f);

    // Ten characters keep the first eight, and a further one is refused once the field is full.
    name.insertTextAtCaret ("ABCDEFGHIJ");
    EXPECT_EQ (name.getText(), "ABCDEFGH");
    name.insertTextAtCaret ("K");
    EXPECT_EQ (name.getText(), "ABCDEFGH");
}

// A partial repaint (a tooltip closing over the row, the window moved) clips
// the selected row to a part of it: the outline stays on the row's own edges
// and never crosses the part that was painted again.
TEST_F (KitArea, SelectedRowOutlineFollowsTheRowNotThePartRepainted)
{
    // The row is painted 446 pixels wide and one row high.
    constexpr int width = 446, height = 22;
    // The rectangle lies inside the row and touches none of its edges.
    const juce::Rectangle<int> repainted (100, 4, 40, 12);

    juce::Image image (juce::Image::RGB, width, height, true);
    {
        juce::Graphics g (image);
        // A first full paint of the selected row, as its first appearance would draw it.
        editor->tlbmKits.paintRowBackground (g, 0, width, height, true);
    }
    {
        juce::Graphics g (image);
        g.reduceClipRegion (repainted);
        // The same row is painted again, clipped to the rectangle, as a partial repaint does.
        editor->tlbmKits.paintRowBackground (g, 0, width, height, true);
    }

    // Inside the clipped part the fill is orange throughout, so no outline was drawn along the
    // clip's edges.
    for (int y = repainted.getY(); y < repainted.getBottom(); ++y)
        for (int x = repainted.getX(); x < repainted.getRight(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y), constants::dadOrange) << x << ", " << y;

    // The row's own edges, left and right at mid height and top and bottom at x 120, keep the
    // outline grey after both paints.
    for (const auto& edge : { juce::Point<int> (0, 11), { width - 1, 11 }, { 120, 0 }, { 120, height - 1 } })
        EXPECT_EQ (image.getPixelAt (edge.x, edge.y), constants::dadMediumGrey) << edge.toString();
}

TEST_F (KitArea, KitStripHoldsItsControlsInOrder)
{
    auto& strip = editor->kitStrip;
    EXPECT_EQ (strip.getTitle(), "Kit");
    EXPECT_EQ (strip.parentStrip, nullptr);
    EXPECT_EQ (strip.getParentComponent(), editor.get());

    // The strip's children must be in this order.
    const std::vector<juce::Component*> expected { &editor->kitBankSlider, &editor->kitNoSlider, &editor->kitNameEditor,
                                                   &editor->kitSaveButton, &editor->btnKitUndo };
    std::vector<juce::Component*> children;
    for (auto* child : strip.getChildren())
        children.push_back (child);
    EXPECT_EQ (children, expected);
    for (auto* child : expected)
        EXPECT_TRUE (child->isVisible());

    EXPECT_EQ (editor->kitBankSlider.getCaption(), "Bank");
    EXPECT_EQ (editor->kitBankSlider.getMaximum(), 3.0);
    // Bank value 3 shows as ROM, as in the table's bank column.
    EXPECT_EQ (editor->kitBankSlider.getTextFromValue (3), "ROM");
    EXPECT_FALSE (editor->kitBankSlider.isTextBoxEditable());
    EXPECT_EQ (editor->kitNoSlider.getCaption(), "Kit No.");
    EXPECT_EQ (editor->kitNoSlider.getMaximum(), 255.0);
    EXPECT_TRUE (editor->kitNoSlider.isTextBoxEditable());
    EXPECT_EQ (editor->kitSaveButton.getButtonText(), "Save");
    EXPECT_FALSE (editor->kitSaveButton.getClickingTogglesState());

    EXPECT_EQ (editor->btnKitUndo.getName(), "btnKitUndo");
    EXPECT_EQ (editor->btnKitUndo.getTooltip(), "Undo");
    // Undo starts disabled.
    EXPECT_FALSE (editor->btnKitUndo.isEnabled());
}
