#include "editor/MainComponent.h"

// Icon buttons, layout and painting. (To be completed.)

void MainComponent::finishIconButtons()
{
    for (auto* button : { &btnSettings, &btnAbout, &btnHelp, &btnMidiLearn })
        addAndMakeVisible (*button);

    btnHelp.setClickingTogglesState (true);
    btnMidiLearn.setClickingTogglesState (true);
    btnSettings.onClick = [this] { openSettingsDialog(); };
    btnAbout.onClick = [this] { openAboutBox(); };
    btnMidiLearn.onClick = [this] { setMidiLearnMode (btnMidiLearn.getToggleState()); };
    btnHelp.onStateChange = [this] { enableHelpTooltips (btnHelp.getToggleState()); };
}

void MainComponent::resized() {}

void MainComponent::paint (juce::Graphics&) {}

juce::Path MainComponent::makeHiHatRoutingPath (int)
{
    return {};
}
