#include "editor/SettingsFileOptions.h"

#include "model/AppDataDir.h"


juce::File settingsFileLocation()
{
    // Options::getDefaultFile would build it from the folder's path as text,
    // which mangles a path that is not UTF-8.
    return global::getAppDataDir().getChildFile (settingsFileName);
}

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

juce::String settingsFileNotWritableMessage (const juce::File& file, const juce::String& problem)
{
    return "The settings could not be saved to:\n" + file.getFullPathName()
           + (problem.isNotEmpty() ? "\n" + problem : juce::String())
           + "\n\nChanged settings apply until Pelmoro ends, and are saved with the next save that succeeds.";
}
