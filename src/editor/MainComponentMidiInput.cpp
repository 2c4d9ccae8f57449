#include "editor/MainComponent.h"

// Incoming MIDI and MIDI learn. (To be completed.)

void MainComponent::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) {}

void MainComponent::handleAsyncUpdate() {}
