#pragma once

// The editor's settings: a set of properties kept in "Pelmoro.conf" beside
// the data file, in the framework's XML format.
//
// The file is read once, as it is built (readSettingsFile: the framework's
// parser never sees it), and written only through atomicFile
// (writeSettings), never by the framework, whose write trusts every write's
// count and falls back to deleting the old file. A change is saved after
// the delay given, and what is unsaved when it ends.
//
// The user is told once about the file as it was found, or that its place
// cannot be written (takeNotice), and once about a failed save
// (onSaveFailure); a save that fails again is told again only after one has
// succeeded in between.

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

class SettingsFile : public juce::PropertySet
{
public:
    static constexpr int defaultSaveDelayMs = 3000;

    // The settings file beside the data file, saved 3 s after a change,
    // whatever bytes the folder's path holds.
    SettingsFile();

    // The file at the path. A change is saved that many milliseconds later:
    // at once for 0, only when asked (save, saveIfNeeded) below 0.
    SettingsFile (const juce::File& file, int millisecondsBeforeSaving);

    ~SettingsFile() override;

    const juce::File& getFile() const noexcept { return file; }

    // Writes every value now; false when not written (the reason goes to
    // onSaveFailure), or when the file is left alone.
    bool save();
    bool saveIfNeeded();

    bool needsToBeSaved() const;
    void setNeedsToBeSaved (bool needed);

    // The file could not be read for lack of permission, or was bad and
    // could not be set aside: nothing of it was used and it is never written.
    bool isLeftAlone() const noexcept { return leaveAlone; }

    // What to tell the user about the settings file at start-up, once: how
    // it was found, or else why it cannot be saved where it lies. Empty when
    // all is well, and on every later call.
    juce::String takeNotice();

    // Called with the message for the user when a save fails, once until a
    // save succeeds again.
    std::function<void (const juce::String& message)> onSaveFailure;

private:
    void propertyChanged() override;
    void tellSaveFailure (const juce::String& problem);

    struct SaveTimer : juce::Timer
    {
        SettingsFile& owner;
        explicit SaveTimer (SettingsFile& o) : owner (o) {}
        void timerCallback() override;
    };

    const juce::File file;
    const int millisecondsBeforeSaving;
    juce::String notice;
    bool leaveAlone = false;
    bool noticeTaken = false;
    bool needsWriting = false;
    bool saveFailureTold = false;
    SaveTimer saveTimer { *this };

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};
