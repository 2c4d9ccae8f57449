#include "editor/SettingsFileWriter.h"

#include "editor/SettingsFileFormat.h"
#include "model/SafeXml.h"

atomicFile::Result writeSettings (const juce::File& file, const juce::StringPairArray& values)
{
    juce::XmlElement document (settingsFileFormat::fileTag);

    for (int i = 0; i < values.size(); ++i)
    {
        auto* element = document.createNewChildElement (settingsFileFormat::valueTag);
        element->setAttribute (settingsFileFormat::nameAttribute, safeXml::withCharactersXmlCanHold (values.getAllKeys()[i]));

        // Replaced first, so that an element made of the value holds only
        // what the file can hold too.
        const auto value = safeXml::withCharactersXmlCanHold (values.getAllValues()[i]);
        if (auto parsed = safeXml::parse (value); parsed.root != nullptr && ! parsed.lossy)
            element->addChildElement (parsed.root.release());
        else
            element->setAttribute (settingsFileFormat::valueAttribute, value);
    }

    // A store makes the folders that are missing (the first run's).
    file.getParentDirectory().createDirectory();
    return atomicFile::writeXml (file, document);
}
