#pragma once

// The framework's own options for the settings file: the same file, in the
// same format, for tests that write it or read it back the framework's way,
// as earlier versions of the program wrote it. The program itself reads and
// writes it only through SettingsFile.

#include "model/AppDataDir.h"

#include <juce_data_structures/juce_data_structures.h>

inline juce::PropertiesFile::Options settingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Pelmoro";
    options.filenameSuffix = ".conf";
    // An absolute folder name puts the file beside the data file, not in a
    // folder of the framework's own.
    options.folderName = global::getAppDataDir().getFullPathName();
    options.osxLibrarySubFolder = "Application Support/" + options.applicationName;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}
