#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The options of the settings file: "Pelmoro.conf" in the application data
// folder, XML, saved 3 s after a change.
juce::PropertiesFile::Options settingsFileOptions();

// Whether the settings file could be written where it lies: false for an
// empty path, a folder in its place, or a place whose nearest existing
// folder is missing or not writable. The framework saves the file quietly,
// so this is what the user gets told.
bool settingsFileIsWritable (const juce::File& file);

// The warning for a settings file that cannot be written.
juce::String settingsFileNotWritableMessage (const juce::File& file);

// The same options, after making sure JUCE's parser never sees a settings
// file it could hang or crash on (see safeXml and checkSettingsFile): such a
// file is kept as a numbered copy beside it and removed (or moved aside when
// it is no regular file), so the settings start from their defaults. The
// editor's SettingsFile does the same check and keeps what it found.
juce::PropertiesFile::Options readableSettingsFileOptions();
