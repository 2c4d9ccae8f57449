#include "editor/MainComponent.h"

// Start-up loading of the library. (To be completed.)

void MainComponent::loadFromFile()
{
    dataModel.loadFromFile();
    tlbKits.updateContent();
}

void MainComponent::loadInstrData (juce::ValueTree& instrumentsNode, const juce::Identifier& groupName,
                                   instruments::VariationList& variations)
{
    DataModel::loadInstrData (instrumentsNode, groupName, variations);
}
