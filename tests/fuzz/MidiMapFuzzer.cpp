// The MIDI map file: whatever it holds, reading it neither crashes nor hangs,
// leaves it as it is (an unreadable one gets a copy beside it, which the
// notice for the user names), and gives a map whose two directions agree, each
// controller of a voice moving one property at most. Numbers are kept as a
// hand edit wrote them (a controller no device sends simply never matches).

#include "FuzzSupport.h"

#include "midi/MidiControl.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto dir = fuzz::freshAppDataDir();
    const auto file = dir.getChildFile ("Pelmoro_Midimap.xml");
    file.replaceWithData (data, size);

    MidiControl map (file);

    juce::MemoryBlock after;
    PELMORO_FUZZ_CHECK (file.loadFileAsData (after));
    PELMORO_FUZZ_CHECK (after.getSize() == size && (size == 0 || std::memcmp (after.getData(), data, size) == 0));
    const auto files = fuzz::listFiles (dir).size();
    const auto copy = dir.getChildFile ("Pelmoro_Midimap.xml.bak");
    PELMORO_FUZZ_CHECK (files == 1 || (files == 2 && copy.hasIdenticalContentTo (file)
                                       && fuzz::modeOf (copy) == fuzz::modeOf (file)));
    PELMORO_FUZZ_CHECK ((files == 2) == map.readNotice.contains (copy.getFullPathName()));

    for (const auto& [voiceKey, voice] : map.instrMap)
    {
        for (const auto& [controller, property] : voice.ccMap)
        {
            PELMORO_FUZZ_CHECK (map.getMappedCC (voiceKey, property) == controller);
            PELMORO_FUZZ_CHECK (map.getMappedProperty (voiceKey, controller) == property);
        }
    }
    return 0;
}
