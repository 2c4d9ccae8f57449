/*
 * Shows the kit list that kitsSource points to, without owning it, as a JUCE table. getCellText
 * maps columns to text: 1 is the bank (or "ROM" for a read-only kit), 2 the kit number, 3 the
 * name, and 4 to 13 the ten variation numbers. isCellBold marks a variation cell whose slot is
 * dirty. paintCell draws the cell through both. A right click stores its row before calling
 * rightMouseButtonClicked. The list box passes selection changes to selectedRowChanged while
 * callbackEnabled is true.
 */
#include "editor/KitTable.h"

#include "controls/CustomLookAndFeel.h"

CustomTableListBoxModel::CustomTableListBoxModel()
    : regularFont (CustomLookAndFeel::getCustomFontMonoRegular().withHeight (17.0f)),
      dirtyFont (CustomLookAndFeel::getCustomFontMonoBold().withHeight (17.0f))
{
}

CustomTableListBoxModel::~CustomTableListBoxModel() = default;

int CustomTableListBoxModel::getNumRows()
{
    // With no source set, the table has no rows rather than failing.
    return kitsSource != nullptr ? static_cast<int> (kitsSource->size()) : 0;
}

const kits::Kit* CustomTableListBoxModel::kitAt (int rowNumber) const
{
    // The bounds check makes every caller safe for stale or negative rows: those rows yield null,
    // so the cell is empty and not bold.
    if (kitsSource == nullptr || rowNumber < 0 || rowNumber >= static_cast<int> (kitsSource->size()))
        return nullptr;
    return (*kitsSource)[static_cast<size_t> (rowNumber)].get();
}

juce::String CustomTableListBoxModel::getCellText (int rowNumber, int columnId) const
{
    const auto* kit = kitAt (rowNumber);
    if (kit == nullptr || columnId < 1 || columnId > 13)
        return {};

    switch (columnId)
    {
        case 1: return kit->readOnly ? juce::String ("ROM") : juce::String (kit->bank);
        case 2: return juce::String (kit->kitNo);
        case 3: return kit->name;
        // Column 4 reads variationNumbers[0] and column 13 reads [9]; the check above keeps the
        // index within 0 to 9.
        default: return juce::String (kit->variationNumbers[static_cast<size_t> (columnId - 4)]);
    }
}

bool CustomTableListBoxModel::isCellBold (int rowNumber, int columnId) const
{
    const auto* kit = kitAt (rowNumber);
    // Uses the same slot index as getCellText, so only variation columns can be bold; bank, number
    // and name never are.
    return kit != nullptr && columnId >= 4 && columnId <= 13 && kit->isDirty (columnId - 4);
}

void CustomTableListBoxModel::paintRowBackground (juce::Graphics& g, int, int width, int height, bool rowIsSelected)
{
    if (rowIsSelected)
    {
        g.fillAll (constants::dadOrange);
        g.setColour (constants::dadMediumGrey);
        // Along the row itself: a partial repaint clips to a strip of the
        // row, and an outline along the clip would cross the digits.
        g.drawRect (juce::Rectangle<int> (width, height).toFloat(), 1.0f);
        g.setColour (juce::Colours::black);
    }
    else
    {
        g.fillAll (juce::Colours::lightgrey);
    }
}

void CustomTableListBoxModel::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    g.setFont (regularFont);
    const auto text = getCellText (rowNumber, columnId);
    // Out-of-range rows or columns give empty text, so nothing is drawn past the background.
    if (text.isEmpty())
        return;

    g.setColour (juce::Colours::black);
    if (columnId == 3)
    {
        // The name sits left-aligned with a 4 px inset on both sides, and ignores
        // cellTextOffset.x.
        g.drawText (text, 4, cellTextOffset.y, width - 8, height, juce::Justification::centredLeft, true);
        return;
    }

    // Only variation cells can switch to the bold font; the others keep regularFont, set above.
    if (isCellBold (rowNumber, columnId))
        g.setFont (dirtyFont);
    g.drawText (text, cellTextOffset.x, cellTextOffset.y, width - 4, height, juce::Justification::centred, true);
}

void CustomTableListBoxModel::cellClicked (int rowNumber, int, const juce::MouseEvent& e)
{
    // Left clicks fall through to the list box's own selection handling.
    if (! e.mods.isRightButtonDown())
        return;

    // Stored before the callback, so the callback can read which row was clicked.
    rightClickedRow = rowNumber;
    if (rightMouseButtonClicked != nullptr)
        rightMouseButtonClicked();
}

CustomTableListBox::CustomTableListBox (const juce::String& componentName, juce::TableListBoxModel* model)
    : juce::TableListBox (componentName, model)
{
}

CustomTableListBox::~CustomTableListBox() = default;

void CustomTableListBox::selectedRowsChanged (int lastRowSelected)
{
    // Setting callbackEnabled to false lets code change the selection without the change being
    // reported back.
    if (callbackEnabled && selectedRowChanged != nullptr)
        selectedRowChanged (lastRowSelected);
}
