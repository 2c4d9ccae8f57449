#pragma once

#include <juce_core/juce_core.h>

inline const juce::String settingsFileName { "Pelmoro.conf" };

// Where the settings file lies: "Pelmoro.conf" beside the data file, made
// from the data folder's path whatever bytes it holds.
juce::File settingsFileLocation();

// The message for settings that cannot be saved, with the writer's reason.
juce::String settingsFileNotWritableMessage (const juce::File& file, const juce::String& problem);
