#include "editor/SettingsFileOptions.h"

#include "model/AppDataDir.h"

juce::PropertiesFile::Options settingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Pelmoro";
    options.filenameSuffix = ".conf";
    // JUCE would put the file in a folder of its own on Linux; an absolute
    // folder name puts it beside the data file on every platform.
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
