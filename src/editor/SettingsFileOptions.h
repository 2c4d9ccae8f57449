#pragma once

#include <juce_data_structures/juce_data_structures.h>

inline const juce::String settingsFileName { "Pelmoro.conf" };

// Where the settings file lies: "Pelmoro.conf" beside the data file, made
// from the data folder's path whatever bytes it holds.
juce::File settingsFileLocation();

// The framework's options that name the same file in the same format, for
// reading or writing it the framework's way (as files of earlier versions
// were written). The program itself uses SettingsFile.
juce::PropertiesFile::Options settingsFileOptions();

// The message for settings that cannot be saved, with the writer's reason.
juce::String settingsFileNotWritableMessage (const juce::File& file, const juce::String& problem);
