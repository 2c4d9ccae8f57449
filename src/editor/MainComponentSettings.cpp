#include "editor/MainComponent.h"

// The settings file and the MIDI devices. (To be completed.)

void MainComponent::loadSettings() {}
