/*
 * Settings live in memory as a property set, marked unsaved on each change and written according
 * to the delay: by the timer, at once, or only on request. Every write goes through save, which
 * refuses a file left alone and passes its first failure to onSaveFailure. Whatever is still
 * pending is written when the object is destroyed.
 */
#include "editor/SettingsFile.h"

#include "editor/SettingsFileOptions.h"
#include "editor/SettingsFileReader.h"
#include "editor/SettingsFileWriter.h"
#include "model/AtomicFile.h"

#include <utility>

SettingsFile::SettingsFile() : SettingsFile (settingsFileLocation(), defaultSaveDelayMs)
{
}

SettingsFile::SettingsFile (const juce::File& fileToUse, int saveDelayMs)
    : juce::PropertySet (false), // key names are case-sensitive
      file (fileToUse),
      millisecondsBeforeSaving (saveDelayMs)
{
    auto found = readSettingsFile (file);
    notice = found.notice;
    leaveAlone = found.leaveAlone;
    getAllProperties() = found.values; // read, not changed: nothing to save
}

SettingsFile::~SettingsFile()
{
    // Stopped first so the pending write happens here, once, rather than from a timer firing
    // during destruction.
    saveTimer.stopTimer();
    saveIfNeeded();
}

bool SettingsFile::save()
{
    saveTimer.stopTimer();

    if (leaveAlone)
        return false; // the notice at start-up said so

    // The property set's own lock is held for the whole write, so no value can change while it is
    // being written out.
    const juce::ScopedLock lock (getLock());
    const auto written = writeSettings (file, getAllProperties());
    if (! written)
    {
        tellSaveFailure (written.problem);
        return false;
    }

    // Cleared only after success: after a failed write the values stay marked, so the next change
    // or the destructor tries again.
    needsWriting = false;
    saveFailureTold = false;
    return true;
}

bool SettingsFile::saveIfNeeded()
{
    // True without writing when nothing is pending.
    return ! needsToBeSaved() || save();
}

bool SettingsFile::needsToBeSaved() const
{
    const juce::ScopedLock lock (getLock());
    return needsWriting;
}

void SettingsFile::setNeedsToBeSaved (bool needed)
{
    const juce::ScopedLock lock (getLock());
    needsWriting = needed;
}

juce::String SettingsFile::takeNotice()
{
    // The first call sees false and goes on; each later call returns empty.
    if (std::exchange (noticeTaken, true))
        return {};

    if (notice.isNotEmpty() || leaveAlone)
        return notice;

    // Asked as the writer will ask it, so a save that would fail is told now.
    if (const auto writable = atomicFile::checkWritable (file); ! writable)
    {
        // Marked as told, so that the first failing save does not report the same trouble a second
        // time.
        saveFailureTold = true;
        return settingsFileNotWritableMessage (file, writable.problem);
    }

    return {};
}

void SettingsFile::tellSaveFailure (const juce::String& problem)
{
    // With no callback set, nothing is marked, so a callback set later still hears about the next
    // failure.
    if (saveFailureTold || onSaveFailure == nullptr)
        return;

    saveFailureTold = true;
    onSaveFailure (settingsFileNotWritableMessage (file, problem));
}

void SettingsFile::propertyChanged()
{
    setNeedsToBeSaved (true);

    // Each change restarts the timer, so a burst of changes is written once, the delay after the
    // last of them; a negative delay only marks the values.
    if (millisecondsBeforeSaving > 0)
        saveTimer.startTimer (millisecondsBeforeSaving);
    else if (millisecondsBeforeSaving == 0)
        saveIfNeeded();
}

void SettingsFile::SaveTimer::timerCallback()
{
    // Stopped so that one armed change leads to a single save.
    stopTimer();
    owner.saveIfNeeded();
}
