#include "editor/SettingsFile.h"

#include "editor/SettingsFileOptions.h"
#include "model/AtomicFile.h"
#include "model/FileBackup.h"
#include "model/RegularFile.h"
#include "model/SafeXml.h"

#include <utility>

namespace
{
// Far above any settings file (about 1 KB).
constexpr juce::int64 maxSettingsBytes = 1024 * 1024;

juce::String startsFromDefaults (const juce::File& file, const juce::String& problem)
{
    return "The settings file \"" + file.getFullPathName() + "\" " + problem + "\nThe settings start from their defaults.";
}

// The framework's own names in the file.
const juce::String fileTag { "PROPERTIES" }, valueTag { "VALUE" }, nameAttribute { "name" }, valueAttribute { "val" };
} // namespace

SettingsFileCheck checkSettingsFile (const juce::PropertiesFile::Options& options)
{
    SettingsFileCheck check { options, {}, false };
    const auto file = options.getDefaultFile();
    const auto contents = regularFile::read (file, maxSettingsBytes);

    switch (contents.status)
    {
        case regularFile::Status::missing:
            return check;

        case regularFile::Status::noPermission:
            check.leaveAlone = true;
            check.notice = startsFromDefaults (file, regularFile::describe (contents.status, maxSettingsBytes))
                           + " The file is left as it is, so changed settings are not saved.";
            return check;

        case regularFile::Status::notRegular:
            // A FIFO or device cannot be copied, and the framework would
            // block on opening it: it is moved out of the way.
            if (! file.isDirectory())
                if (const auto aside = fileBackup::moveAside (file); aside != juce::File())
                    check.notice = startsFromDefaults (file, regularFile::describe (contents.status, maxSettingsBytes))
                                   + " It was moved aside to \"" + aside.getFullPathName() + "\".";
            return check;

        case regularFile::Status::read:
        case regularFile::Status::tooLarge:
        case regularFile::Status::unreadable:
            break;
    }

    // The framework parses the file's bytes as they stand, so bytes that are
    // not UTF-8 count as unreadable too; a byte-order mark it skips itself.
    auto problem = regularFile::describe (contents.status, maxSettingsBytes);
    if (contents.status == regularFile::Status::read)
    {
        if (contents.bytes.getSize() == 0)
            return check;

        if (! regularFile::isWellFormedUtf8 (contents.bytes))
            problem = "is not valid UTF-8 text.";
        else if (const auto document = safeXml::parse (regularFile::toText (contents.bytes)); document.root == nullptr)
            problem = "is not a readable XML document (" + document.problem + ").";
        else
            return check;
    }

    if (const auto copy = fileBackup::keepNumberedCopy (file); copy != juce::File() && file.deleteFile())
        check.notice = startsFromDefaults (file, problem) + " The file was kept as \"" + copy.getFullPathName() + "\".";
    else
    {
        // Neither read nor replaced without a copy.
        check.leaveAlone = true;
        check.notice = startsFromDefaults (file, problem) + " No copy of it could be kept, so it is left as it is and changed settings are not saved.";
    }

    return check;
}

bool writeSettings (juce::PropertiesFile& properties)
{
    const juce::ScopedLock lock (properties.getLock());
    const auto file = properties.getFile();

    if (file == juce::File() || file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;

    juce::XmlElement document (fileTag);
    const auto& values = properties.getAllProperties();

    for (int i = 0; i < values.size(); ++i)
    {
        auto* element = document.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, values.getAllKeys()[i]);

        // As the framework does: a value that is XML is stored as an element.
        if (auto parsed = safeXml::parse (values.getAllValues()[i]); parsed.root != nullptr && ! parsed.lossy)
            element->addChildElement (parsed.root.release());
        else
            element->setAttribute (valueAttribute, values.getAllValues()[i]);
    }

    if (! atomicFile::writeXml (file, document))
        return false;

    properties.setNeedsToBeSaved (false);
    return true;
}

bool saveSettingsIfNeeded (juce::PropertiesFile& properties)
{
    if (auto* settings = dynamic_cast<SettingsFile*> (&properties))
        return settings->saveIfNeeded();

    return ! properties.needsToBeSaved() || writeSettings (properties);
}

//==============================================================================
namespace
{
// The framework neither saves by itself nor starts its own timer.
juce::PropertiesFile::Options withoutFrameworkSaving (juce::PropertiesFile::Options options)
{
    options.doNotSave = true;
    options.millisecondsBeforeSaving = -1;
    return options;
}
} // namespace

SettingsFile::SettingsFile() : SettingsFile (settingsFileOptions())
{
}

SettingsFile::SettingsFile (const juce::PropertiesFile::Options& options)
    : SettingsFileCheck (checkSettingsFile (options)),
      juce::PropertiesFile (withoutFrameworkSaving (options)),
      millisecondsBeforeSaving (options.millisecondsBeforeSaving)
{
    // Even where the system lets it be read (root), a file whose mode denies
    // reading is treated as unread: nothing of it is used.
    if (leaveAlone)
    {
        clear();
        setNeedsToBeSaved (false);
        saveTimer.stopTimer();
    }
}

SettingsFile::~SettingsFile()
{
    saveTimer.stopTimer();
    saveIfNeeded();
}

bool SettingsFile::save()
{
    saveTimer.stopTimer();
    return ! leaveAlone && writeSettings (*this);
}

bool SettingsFile::saveIfNeeded()
{
    return ! needsToBeSaved() || save();
}

juce::String SettingsFile::takeNotice()
{
    return std::exchange (notice, {});
}

void SettingsFile::propertyChanged()
{
    juce::PropertiesFile::propertyChanged();

    if (millisecondsBeforeSaving > 0)
        saveTimer.startTimer (millisecondsBeforeSaving);
    else if (millisecondsBeforeSaving == 0)
        saveIfNeeded();
}

void SettingsFile::SaveTimer::timerCallback()
{
    stopTimer();
    owner.saveIfNeeded();
}
