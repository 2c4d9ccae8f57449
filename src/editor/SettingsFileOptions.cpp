#include "editor/SettingsFileOptions.h"

#include "editor/SettingsFile.h"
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

bool settingsFileIsWritable (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || file.isDirectory())
        return false;

    if (file.exists())
        return file.hasWriteAccess();

    // The missing folders are created on saving, under the nearest one that exists.
    auto folder = file.getParentDirectory();
    while (! folder.exists() && folder != folder.getParentDirectory())
        folder = folder.getParentDirectory();

    return folder.isDirectory() && folder.hasWriteAccess();
}

juce::String settingsFileNotWritableMessage (const juce::File& file)
{
    return "The settings cannot be saved to " + file.getFullPathName()
           + ". Changed settings will be lost when the program ends.";
}

juce::PropertiesFile::Options readableSettingsFileOptions()
{
    return checkSettingsFile (settingsFileOptions()).options;
}
