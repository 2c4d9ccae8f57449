#include "editor/MainComponent.h"

// The machine's dump import. (To be completed.)

void MainComponent::importDump() {}

bool MainComponent::readDumpFile (const juce::File&)
{
    return false;
}
