// The MIDI map file: whatever it holds, reading it neither crashes nor hangs,
// leaves it as it is (an unreadable one gets a copy beside it, which the
// notice for the user names), and gives a map whose two directions agree, each
// controller of a voice moving one property at most. Numbers are kept as a
// hand edit wrote them (a controller no device sends simply never matches).
// The first write after it keeps a copy of a file whose text ends before its
// bytes do (a NUL byte), so nothing the reader did not see is lost.

#include "FuzzSupport.h"

#include "midi/MidiControl.h"
#include "model/AtomicFile.h"

#include <cstring>

namespace
{
// The write goes through the real writer; only its syncs are skipped, which
// would otherwise dominate each run.
class NoSync : public atomicFile::SystemCalls
{
public:
    int fsync (int) override { return 0; }
};

bool textEndsAtANul (const uint8_t* data, size_t size)
{
    const bool utf16 = size >= 2 && ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0xFF && data[1] == 0xFE));
    return ! utf16 && std::memchr (data, 0, size) != nullptr;
}
} // namespace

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

    static NoSync noSync;
    atomicFile::setSystemCalls (&noSync);
    map.learnNoteInMemory (60, 36);
    const auto written = map.saveToFile();
    atomicFile::setSystemCalls (nullptr);

    if (written && textEndsAtANul (data, size))
    {
        juce::MemoryBlock kept;
        PELMORO_FUZZ_CHECK (copy.loadFileAsData (kept));
        PELMORO_FUZZ_CHECK (kept.getSize() == size && std::memcmp (kept.getData(), data, size) == 0);
    }
    return 0;
}
