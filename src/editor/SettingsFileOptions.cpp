#include "editor/SettingsFileOptions.h"

#include "model/AppDataDir.h"
#include "model/FileBackup.h"
#include "model/SafeXml.h"
#include "model/Utf8.h"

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
    auto options = settingsFileOptions();
    const auto file = options.getDefaultFile();

    // JUCE parses the file's bytes as UTF-8 as they stand, so bytes that are
    // not UTF-8 count as unreadable too.
    juce::MemoryBlock bytes;
    if (file.existsAsFile() && file.getSize() > 0 && file.loadFileAsData (bytes))
    {
        const auto* text = static_cast<const char*> (bytes.getData());
        const bool readable = utf8::isWellFormed (text, bytes.getSize())
                              && safeXml::parse (bytes.toString()).root != nullptr;

        if (! readable && fileBackup::keepCopyOf (file))
            file.deleteFile();
    }

    return options;
}
