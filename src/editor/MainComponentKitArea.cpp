#include "editor/MainComponent.h"

#include "controls/StripIcons.h"

void MainComponent::wireKitStrip()
{
    kitStrip.setTitle ("Kit");
    addAndMakeVisible (kitStrip);
    kitStrip.addMouseListener (this, false);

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

    btnKitUndo.setEnabled (false);
}

void MainComponent::setUpKitTable()
{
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
    showPopupMenuKit();
}
