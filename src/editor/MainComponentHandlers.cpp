#include "editor/MainComponent.h"

// Mouse, control and text events. (To be completed.)

void MainComponent::mouseDown (const juce::MouseEvent& e)
{
    handlePress (e.eventComponent, e.mods);
}

void MainComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    handleDoubleClick (e.eventComponent);
}

void MainComponent::handlePress (juce::Component*, juce::ModifierKeys) {}
void MainComponent::handleDoubleClick (juce::Component*) {}
void MainComponent::sliderValueChanged (juce::Slider*) {}
void MainComponent::buttonClicked (juce::Button*) {}
void MainComponent::buttonStateChanged (juce::Button*) {}
void MainComponent::comboBoxChanged (juce::ComboBox*) {}
void MainComponent::textEditorTextChanged (juce::TextEditor&) {}
void MainComponent::initInstrument (instruments::Instrument*) {}
