#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The options of the settings file: "Pelmoro.conf" in the application data
// folder, XML, saved 3 s after a change.
juce::PropertiesFile::Options settingsFileOptions();
