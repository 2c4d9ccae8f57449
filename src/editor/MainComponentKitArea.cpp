#include "editor/MainComponent.h"

#include "controls/StripIcons.h"
#include "model/KitName.h"

// The kit strip (bank, kit number, name, Save, Undo) and the table of all kits.

namespace
{
// Typed and pasted text passes the name rule as an import does, and is cut
// to the room left of eight beside the text the insertion keeps.
class KitNameFilter final : public juce::TextEditor::InputFilter
{
public:
    juce::String filterNewText (juce::TextEditor& editor, const juce::String& newInput) override
    {
        const auto kept = editor.getTotalNumChars() - editor.getHighlightedRegion().getLength();
        return kits::storableName (newInput).substring (0, juce::jmax (0, kits::maxNameLength - kept));
    }
};

struct KitColumn
{
    const char* title;
    int width;
    int minimumWidth;
};

// Bank, kit number, name, then one column per kit slot in slot order.
constexpr KitColumn kitColumns[] {
    { "Bank", 32, 20 }, { "Kit", 32, 20 }, { "Name", 74, 30 }, { "BD", 30, 30 }, { "SD", 30, 30 },
    { "LT", 30, 30 },   { "HT", 30, 30 },  { "HH", 30, 30 },   { "CL", 30, 30 }, { "RS", 30, 30 },
    { "CR", 30, 30 },   { "RD", 30, 30 },  { "LFOs", 30, 30 },
};
} // namespace

void MainComponent::wireKitStrip()
{
    kitStrip.setTitle ("Kit");
    addAndMakeVisible (kitStrip);
    kitStrip.addMouseListener (this, false);

    kitNameEditor.setColour (juce::TextEditor::textColourId, constants::dadDisplayFontColour);
    kitNameEditor.setColour (juce::TextEditor::backgroundColourId, constants::dadDisplayBackgroundColour);
    kitNameEditor.setInputFilter (new KitNameFilter(), true);
    kitNameEditor.setIndents (4, 4);
    kitNameEditor.setFont (juce::Font (CustomLookAndFeel::getCustomFontTypefaceMonoMedium())
                               .withHeight (24.0f)
                               .withExtraKerningFactor (0.015f));

    kitStrip.addAndMakeVisible (kitBankSlider);
    kitStrip.addAndMakeVisible (kitNoSlider);
    kitStrip.addAndMakeVisible (kitNameEditor);
    kitStrip.addAndMakeVisible (kitSaveButton);
    kitStrip.addAndMakeVisible (btnKitUndo);

    kitBankSlider.addListener (this);
    kitNoSlider.addListener (this);
    kitNameEditor.addListener (this);
    kitSaveButton.addListener (this);
    btnKitUndo.addListener (this);

    btnKitUndo.setShape (stripIcons::getUndoIcon(), false, true, false);
    btnKitUndo.setTooltip ("Undo");
    btnKitUndo.setEnabled (false);
}

void MainComponent::setUpKitTable()
{
    tlbKits.setColour (juce::ListBox::backgroundColourId, constants::dadLightGrey);
    tlbKits.setColour (juce::ListBox::outlineColourId, constants::dadMediumGrey);
    auto& header = tlbKits.getHeader();
    header.setColour (juce::TableHeaderComponent::outlineColourId, constants::dadMediumGrey);
    header.setColour (juce::TableHeaderComponent::backgroundColourId, juce::Colours::lightgrey);
    tlbKits.setHeaderHeight (24);
    tlbKits.setOutlineThickness (1);

    int columnId = 1;
    for (const auto& column : kitColumns)
        header.addColumn (column.title, columnId++, column.width, column.minimumWidth, -1,
                          juce::TableHeaderComponent::visible);

    tlbmKits.kitsSource = &kitList;
    tlbKits.updateContent();

    tlbKits.selectedRowChanged = [this] (int row) { tlbKits_selectedRowChanged (row); };
    tlbmKits.rightMouseButtonClicked = [this] { tlbmKits_rightMouseButtonClicked(); };

    addAndMakeVisible (tlbKits);
}

void MainComponent::tlbKits_selectedRowChanged (int row)
{
    if (auto* kit = dataModel.getKit (row))
        setKit (kit);
}

void MainComponent::tlbmKits_rightMouseButtonClicked()
{
    // The list box has selected the clicked row first; when that did not make
    // its kit current (changes pending, the question still open), a menu now
    // would act on the old kit.
    auto* clicked = dataModel.getKit (tlbmKits.rightClickedRow);
    if (clicked != nullptr && clicked == currentKit)
        showPopupMenuKit();
}
