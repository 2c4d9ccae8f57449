#include "editor/MainComponent.h"

// Kit files, instrument files and the patch-name export. (To be completed.)

void MainComponent::importKit() {}
void MainComponent::exportKit() {}
void MainComponent::importInstrument (instruments::Instrument*) {}
void MainComponent::exportInstrument (instruments::Instrument*) {}
void MainComponent::exportOthers (ExportOthersType) {}
bool MainComponent::writeKitFile (const juce::File&) { return false; }
bool MainComponent::readKitFile (const juce::File&) { return false; }
bool MainComponent::writeInstrumentFile (instruments::Instrument&, const juce::File&) { return false; }
bool MainComponent::readInstrumentFile (instruments::Instrument&, const juce::File&) { return false; }
bool MainComponent::writeMidnamFile (const juce::File&) { return false; }
