#pragma once

// The editor's settings file: a juce::PropertiesFile that is checked before
// the framework reads it and written only through atomicFile, never by the
// framework itself (whose write trusts every write's count and falls back to
// deleting the old file).
//
// Before reading: a file that is no regular file (a FIFO would freeze the
// start) is moved aside; one that is not guarded-parseable XML is kept as a
// numbered copy and removed; one whose mode denies reading is neither read
// nor ever written over. Each case is told to the user once (takeNotice).

#include <juce_data_structures/juce_data_structures.h>

// What was found at the settings file's place before it was read.
struct SettingsFileCheck
{
    juce::PropertiesFile::Options options;
    juce::String notice;    // for the user, once; empty when all was well
    bool leaveAlone = false; // unreadable for lack of permission: never written
};

// Checks (and sets aside) the file the options name; see above.
SettingsFileCheck checkSettingsFile (const juce::PropertiesFile::Options& options);

// Writes the properties to their file as the framework's XML format has them
// (so every earlier file stays readable), through atomicFile. Clears the
// unsaved flag when written.
bool writeSettings (juce::PropertiesFile& properties);

// Saves the file if it has unsaved changes: the SettingsFile's own save for
// one, writeSettings for any other properties file.
bool saveSettingsIfNeeded (juce::PropertiesFile& properties);

class SettingsFile : private SettingsFileCheck, public juce::PropertiesFile
{
public:
    // The settings file in the application data folder (settingsFileOptions).
    SettingsFile();
    explicit SettingsFile (const juce::PropertiesFile::Options& options);
    ~SettingsFile() override;

    // These hide the framework's: the file is written through atomicFile,
    // or not at all while it is left alone.
    bool save();
    bool saveIfNeeded();

    // The file could not be read for lack of permission and is never written.
    bool isLeftAlone() const noexcept { return leaveAlone; }

    // The notice about the file as it was found, once; empty afterwards.
    juce::String takeNotice();

private:
    void propertyChanged() override;

    struct SaveTimer : juce::Timer
    {
        SettingsFile& owner;
        explicit SaveTimer (SettingsFile& o) : owner (o) {}
        void timerCallback() override;
    };

    int millisecondsBeforeSaving = 0;
    SaveTimer saveTimer { *this };
};
