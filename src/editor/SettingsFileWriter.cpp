#include "editor/SettingsFileWriter.h"

#include "editor/SettingsFileFormat.h"
#include "model/SafeXml.h"

namespace
{
bool xmlCanHold (juce::juce_wchar c) noexcept
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
        || (c >= 0x10000 && c <= 0x10ffff);
}
} // namespace

juce::String withCharactersXmlCanHold (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        result += xmlCanHold (c) ? c : (juce::juce_wchar) 0xfffd;
    }

    return result;
}

atomicFile::Result writeSettings (const juce::File& file, const juce::StringPairArray& values)
{
    juce::XmlElement document (settingsFileFormat::fileTag);

    for (int i = 0; i < values.size(); ++i)
    {
        auto* element = document.createNewChildElement (settingsFileFormat::valueTag);
        element->setAttribute (settingsFileFormat::nameAttribute, withCharactersXmlCanHold (values.getAllKeys()[i]));

        // Replaced first, so that an element made of the value holds only
        // what the file can hold too.
        const auto value = withCharactersXmlCanHold (values.getAllValues()[i]);
        if (auto parsed = safeXml::parse (value); parsed.root != nullptr && ! parsed.lossy)
            element->addChildElement (parsed.root.release());
        else
            element->setAttribute (settingsFileFormat::valueAttribute, value);
    }

    // A store makes the folders that are missing (the first run's).
    file.getParentDirectory().createDirectory();
    return atomicFile::writeXml (file, document);
}
