#include "editor/MainComponent.h"

// Kit and variation selection, storing and reverting. (To be completed.)

bool MainComponent::checkInstrumentsDirty()
{
    for (auto* strip : voiceStrips())
        if (strip->hasPendingChanges || strip->checkDirty())
            return true;
    return false;
}

void MainComponent::updateInstrumentStrip (instruments::Instrument*, bool) {}

bool MainComponent::saveToFile()
{
    return dataModel.saveToFile();
}

void MainComponent::saveInstrument (InstrumentStripComponent&, bool) {}

void MainComponent::undoKit() {}

void MainComponent::setKit (kits::Kit*) {}
