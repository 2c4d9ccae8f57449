// The settings file as the editor reads it: whatever it holds, the MIDI
// bytes, the zoom and the stored kit come out inside their ranges, reading
// it writes nothing, and what was read is written back (through the
// program's own writer) so that it reads the same again. The input as text
// is also stored as a key and a value: whatever characters it holds, the
// file written reads back without complaint.

#include "FuzzSupport.h"

#include "editor/SettingsFile.h"
#include "editor/SettingsFileOptions.h"
#include "editor/SettingsFileWriter.h"
#include "editor/SettingsValues.h"
#include "model/SafeXml.h"

#include <cstring>

namespace
{
constexpr int savedOnlyWhenAsked = -1;

void storeTheInputAsText (const juce::File& file, const uint8_t* data, size_t size)
{
    const auto text = fuzz::textOf (data, size);
    if (! text.has_value() || text->isEmpty())
        return;

    {
        SettingsFile typed (file, savedOnlyWhenAsked);
        typed.clear();
        typed.setValue (*text, "key");
        typed.setValue ("typed value", *text);
        PELMORO_FUZZ_CHECK (typed.save());
    }

    SettingsFile reread (file, savedOnlyWhenAsked);
    PELMORO_FUZZ_CHECK (reread.takeNotice().isEmpty());

    const auto written = safeXml::withCharactersXmlCanHold (*text);
    if (*text != "typed value")
        PELMORO_FUZZ_CHECK (reread.getValue (written) == "key");

    // A value that is XML is stored as an element, and read back as its XML.
    const auto value = reread.getValue ("typed value");
    PELMORO_FUZZ_CHECK (value == written || safeXml::parse (written).root != nullptr);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto dir = fuzz::freshAppDataDir();
    const auto file = settingsFileLocation();
    PELMORO_FUZZ_CHECK (file.isAChildOf (dir));
    file.replaceWithData (data, size);
    const auto inputMode = fuzz::modeOf (file);

    {
        SettingsFile settings (file, savedOnlyWhenAsked); // read as the editor reads it

        const auto bytes = settingsValues::readMidiBytes (settings);
        PELMORO_FUZZ_CHECK (bytes.outChannel >= 1 && bytes.outChannel <= 16);
        PELMORO_FUZZ_CHECK (bytes.inChannel <= 16);
        PELMORO_FUZZ_CHECK (bytes.inMap <= 17);

        const auto zoom = settingsValues::readZoom (settings);
        PELMORO_FUZZ_CHECK (zoom >= settingsValues::minimumZoom && zoom <= settingsValues::maximumZoom);

        const auto kit = settingsValues::readStoredKitIndex (settings, 1024);
        PELMORO_FUZZ_CHECK (kit >= 0 && kit < 1024);

        // The input itself, or its copy when it was set aside: then whole,
        // with the input's mode.
        PELMORO_FUZZ_CHECK (! settings.needsToBeSaved());
        PELMORO_FUZZ_CHECK (fuzz::listFiles (dir).size() <= 1);
        if (const auto copy = file.getSiblingFile (file.getFileName() + ".bak"); copy.existsAsFile())
        {
            juce::MemoryBlock kept;
            PELMORO_FUZZ_CHECK (copy.loadFileAsData (kept));
            PELMORO_FUZZ_CHECK (kept.getSize() == size && (size == 0 || std::memcmp (kept.getData(), data, size) == 0));
            PELMORO_FUZZ_CHECK (fuzz::modeOf (copy) == inputMode);
        }

        // Written back and read again: the same keys, but for characters XML
        // cannot hold (a raw control character the reader let through),
        // which are written as U+FFFD.
        const auto values = settings.getAllProperties();
        settings.setNeedsToBeSaved (true);
        PELMORO_FUZZ_CHECK (settings.save());
        SettingsFile reread (file, savedOnlyWhenAsked);
        PELMORO_FUZZ_CHECK (reread.takeNotice().isEmpty());
        juce::StringArray writtenKeys;
        for (const auto& key : values.getAllKeys())
            writtenKeys.addIfNotAlreadyThere (safeXml::withCharactersXmlCanHold (key));
        const auto rereadKeys = reread.getAllProperties().getAllKeys();
        PELMORO_FUZZ_CHECK (rereadKeys.size() == writtenKeys.size());
        for (const auto& key : rereadKeys)
            PELMORO_FUZZ_CHECK (writtenKeys.contains (key));
    }

    storeTheInputAsText (file, data, size);
    return 0;
}
