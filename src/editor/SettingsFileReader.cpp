#include "editor/SettingsFileReader.h"

#include "editor/SettingsFileFormat.h"
#include "model/FileBackup.h"
#include "model/ReachablePath.h"
#include "model/RegularFile.h"
#include "model/SafeXml.h"

namespace
{
// Far above any settings file (about 1 KB).
constexpr juce::int64 maxSettingsBytes = 1024 * 1024;

juce::String startsFromDefaults (const juce::File& file, const juce::String& problem)
{
    return "The settings file \"" + reachablePath::shownName (file) + "\" " + problem + "\nThe settings start from their defaults.";
}

SettingsFileFound leftAlone (const juce::File& file, const juce::String& problem, const juce::String& why)
{
    SettingsFileFound found;
    found.leaveAlone = true;
    found.notice = startsFromDefaults (file, problem) + " " + why;
    return found;
}

// The values of a settings document as the framework takes them: every
// VALUE element with a non-empty name; a value stored as an element is its
// one-line XML, else the "val" attribute. False when the root is not
// PROPERTIES.
bool takeSettingsValues (const juce::XmlElement& root, juce::StringPairArray& values)
{
    // The framework matches these names ignoring case.
    if (! root.getTagName().equalsIgnoreCase (settingsFileFormat::fileTag))
        return false;

    for (auto* element : root.getChildIterator())
    {
        if (! element->getTagName().equalsIgnoreCase (settingsFileFormat::valueTag))
            continue;

        const auto name = element->getStringAttribute (settingsFileFormat::nameAttribute);
        if (name.isEmpty())
            continue;

        if (auto* child = element->getFirstChildElement())
            values.set (name, child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
        else
            values.set (name, element->getStringAttribute (settingsFileFormat::valueAttribute));
    }

    return true;
}

// Why the bytes of a file that was read whole give no settings; empty when
// they do, with the values taken.
juce::String takeValues (const juce::MemoryBlock& bytes, juce::StringPairArray& values)
{
    if (bytes.getSize() == 0)
        return {};

    // The text is taken as it stands, so bytes that are not UTF-8 count as
    // unreadable; a byte-order mark is skipped.
    if (! regularFile::isWellFormedUtf8 (bytes))
        return "is not valid UTF-8 text.";

    const auto document = safeXml::parse (regularFile::toText (bytes));
    if (document.root == nullptr)
        return "is not a readable XML document (" + document.problem + ").";

    if (! takeSettingsValues (*document.root, values))
        return "holds no settings (its root element is <" + document.root->getTagName() + ">).";

    return {};
}
} // namespace

SettingsFileFound readSettingsFile (const juce::File& file)
{
    const auto contents = regularFile::read (file, maxSettingsBytes);
    const auto problem = regularFile::describe (contents.status, maxSettingsBytes);

    switch (contents.status)
    {
        case regularFile::Status::missing:
            return {};

        case regularFile::Status::noPermission:
            return leftAlone (file, problem, "The file is left as it is, so changed settings are not saved.");

        case regularFile::Status::notRegular:
        {
            // A folder in its place is told when the settings cannot be saved.
            if (file.isDirectory())
                return {};

            SettingsFileFound found;
            if (const auto aside = fileBackup::moveAside (file); aside != juce::File())
                found.notice = startsFromDefaults (file, problem) + " It was moved aside to \"" + reachablePath::shownName (aside) + "\".";
            else
                found = leftAlone (file, problem, "It could not be moved aside, so it is left as it is and changed settings are not saved.");
            return found;
        }

        case regularFile::Status::read:
        case regularFile::Status::tooLarge:
        case regularFile::Status::unreadable:
            break;
    }

    SettingsFileFound found;
    const auto whyUnusable = contents.status == regularFile::Status::read ? takeValues (contents.bytes, found.values) : problem;
    if (whyUnusable.isEmpty())
        return found;

    found.values.clear();
    if (const auto copy = fileBackup::keepNumberedCopy (file); copy != juce::File() && file.deleteFile())
        found.notice = startsFromDefaults (file, whyUnusable) + " The file was kept as \"" + reachablePath::shownName (copy) + "\".";
    else
        found = leftAlone (file, whyUnusable, "No copy of it could be kept, so it is left as it is and changed settings are not saved.");

    return found;
}
