#include "editor/SettingsFileOptions.h"

#include "model/AppDataDir.h"
#include "model/ReachablePath.h"

juce::File settingsFileLocation()
{
    // Options::getDefaultFile would build it from the folder's path as text,
    // which mangles a path that is not UTF-8.
    return global::getAppDataDir().getChildFile (settingsFileName);
}

juce::String settingsFileNotWritableMessage (const juce::File& file, const juce::String& problem)
{
    return "The settings could not be saved to:\n" + reachablePath::shownName (file)
           + (problem.isNotEmpty() ? "\n" + problem : juce::String())
           + "\n\nChanged settings apply until Pelmoro ends, and are saved with the next save that succeeds.";
}
