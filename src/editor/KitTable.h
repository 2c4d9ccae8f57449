#pragma once

// The table of all kits: one row per kit of the kit list, in kit-index order,
// with bank, kit number, name and the ten variation numbers.

#include "model/Kit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class CustomTableListBoxModel : public juce::TableListBoxModel
{
public:
    using KitList = std::vector<std::unique_ptr<kits::Kit>>;

    CustomTableListBoxModel();
    ~CustomTableListBoxModel() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    void cellClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;

    // What a cell shows, and whether it is drawn bold (a pending slot change);
    // empty / false for anything outside the table.
    juce::String getCellText (int rowNumber, int columnId) const;
    bool isCellBold (int rowNumber, int columnId) const;

    juce::Point<int> cellTextOffset { 2, 0 };
    const KitList* kitsSource = nullptr;
    std::function<void()> rightMouseButtonClicked;
    // The row of the last right click, for the callback; -1 before any.
    int rightClickedRow = -1;
    juce::Font regularFont;
    juce::Font dirtyFont;

private:
    const kits::Kit* kitAt (int rowNumber) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomTableListBoxModel)
};

class CustomTableListBox : public juce::TableListBox
{
public:
    CustomTableListBox (const juce::String& componentName, juce::TableListBoxModel* model);
    ~CustomTableListBox() override;

    void selectedRowsChanged (int lastRowSelected) override;

    std::function<void (int)> selectedRowChanged;
    bool callbackEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomTableListBox)
};
