/*
 * Checks that a map file whose bytes run past the text the reader takes in is copied byte for byte
 * to a ".bak" file before the first write changes it. The reader sees less than the file holds
 * when the text stops at a NUL or a UTF-16 file has an odd last byte. Each test loads raw bytes
 * with bytesOf and compares them to what it wrote, because a juce::String would cut the bytes
 * short at the first NUL. One test fills every copy name with a folder and expects the save to be
 * refused while the learn stays in memory. The last test shows that a map read whole makes no
 * copy.
 */
#include "MidimapFixture.h"

#include "model/Constants.h"

#include <string>

using namespace instruments;

// A map file whose text ends before its bytes do: a juce::String stops at
// the first NUL, so the reader sees only what comes before it. Whatever it
// did not see must survive the first write in a numbered copy.
namespace
{
class MidiMapReadInPart : public MidimapFixture
{
protected:
    // This is the first copy's name, with no number. The refusal test forms the others by
    // appending 2 to 999, so number 2 gives "Pelmoro_Midimap.xml.bak2".
    juce::File firstCopy() const { return folder.getChildFile ("Pelmoro_Midimap.xml.bak"); }

    // Returns the file's raw bytes, NULs included, so a comparison catches any byte the reader
    // dropped or changed.
    static juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }
};

// Maps the kick's tune to controller 3 and incoming note 40 to 36. The whole-read test checks for
// that 3 to tell a full read from a partial one.
const std::string validMap = "<midimap><kick><tune cc=\"3\"/></kick><play note40=\"36\"/></midimap>";

// Only ASCII input makes sense here, because each char becomes one code unit. For example "<m"
// becomes FF FE 3C 00 6D 00, so every second raw byte is a NUL that a whole read has to decode as
// UTF-16 rather than stop at.
std::string utf16LittleEndian (const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii)
        bytes += std::string { c, '\0' };
    return bytes;
}

// Pairs a label for SCOPED_TRACE with bytes that may hold NULs, which is why the bytes are a
// std::string and not a C string.
struct PartlyReadMap
{
    const char* what;
    std::string bytes;
};

// Each case hides bytes from a text reader: a NUL at the start, in the middle or at the end, a
// Windows-1252 byte before a NUL, a NUL character inside UTF-16, or an odd byte count in UTF-16.
const PartlyReadMap partlyReadMaps[] {
    { "NUL bytes, then a valid map", std::string (4, '\0') + validMap },
    { "one NUL byte, then a valid map", std::string (1, '\0') + validMap },
    { "white space, a NUL, then a valid map", "\r\n  " + std::string (1, '\0') + validMap },
    { "a valid map, a NUL, then more", validMap + std::string (1, '\0') + "<midimap><snare><decay cc=\"9\"/></snare></midimap>" },
    { "a valid map ending in NUL bytes", validMap + std::string (3, '\0') },
    { "half a map, a NUL, the rest", "<midimap><kick>" + std::string (1, '\0') + "<tune cc=\"3\"/></kick></midimap>" },
    { "Windows-1252 text, a NUL, then more", "<midimap name=\"caf\xE9\"/>" + std::string (1, '\0') + validMap },
    { "UTF-16 with a NUL character, then more", utf16LittleEndian (validMap + std::string (1, '\0') + "<lost/>") },
    { "UTF-16 with an odd last byte", utf16LittleEndian (validMap) + "x" },
};
} // namespace

TEST_F (MidiMapReadInPart, TheFirstLearnKeepsTheOriginalBytesInANumberedCopy)
{
    for (const auto& sample : partlyReadMaps)
    {
        SCOPED_TRACE (sample.what);
        // The block is built from data and size, so the bytes after the first NUL are kept too.
        const juce::MemoryBlock original (sample.bytes.data(), sample.bytes.size());
        ASSERT_TRUE (mapFile.replaceWithData (original.getData(), original.getSize()));

        {
            // The braces end this MidiControl before a fresh one reads back what the learn wrote.
            MidiControl map (mapFile);
            EXPECT_EQ (bytesOf (mapFile), original) << "reading leaves the file alone";
            EXPECT_TRUE (map.learnController (dataNodeIDs::snare, propIDs::tune, 7));
        }

        EXPECT_EQ (bytesOf (firstCopy()), original);
        // A new MidiControl reads the rewritten file, so cc 7 shows the learn reached the disk and
        // not just memory.
        EXPECT_EQ (MidiControl (mapFile).getMappedCC (dataNodeIDs::snare, propIDs::tune), 7) << "the learn was written";

        // Each sample then starts with no copy, so the next check of firstCopy sees only that
        // sample's bytes.
        ASSERT_TRUE (firstCopy().deleteFile());
    }
}

TEST_F (MidiMapReadInPart, NoCopyKeptMeansNoWrite)
{
    // Every numbered name is taken by a folder, so no copy can be made.
    for (int number = 1; number <= 999; ++number)
        ASSERT_TRUE (folder.getChildFile ("Pelmoro_Midimap.xml.bak" + (number == 1 ? juce::String() : juce::String (number)))
                         .createDirectory());

    // With two leading NULs the reader sees no text at all, yet the file still holds a full map
    // after them.
    const auto bytes = std::string (2, '\0') + validMap;
    const juce::MemoryBlock original (bytes.data(), bytes.size());
    ASSERT_TRUE (mapFile.replaceWithData (original.getData(), original.getSize()));

    MidiControl map (mapFile);
    map.learnControllerInMemory (dataNodeIDs::snare, propIDs::tune, 7);

    // A second save must refuse in the same way and still not touch the file.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const auto result = map.saveToFile();
        EXPECT_FALSE (result);
        EXPECT_EQ (result.problem, "It holds what Pelmoro could not read, and no copy of it could be kept.");
        EXPECT_EQ (bytesOf (mapFile), original);
    }
    EXPECT_EQ (map.getMappedCC (dataNodeIDs::snare, propIDs::tune), 7) << "kept in memory";
}

TEST_F (MidiMapReadInPart, AMapReadWholeNeedsNoCopy)
{
    // Adding "\xEF\xBB\xBF" to validMap yields a std::string, so all three items have one type.
    // The list covers plain text, text with a UTF-8 byte order mark, and UTF-16 little-endian.
    for (const auto& text : { validMap, "\xEF\xBB\xBF" + validMap, utf16LittleEndian (validMap) })
    {
        ASSERT_TRUE (mapFile.replaceWithData (text.data(), text.size()));
        {
            MidiControl map (mapFile);
            // Reading cc 3 for the kick proves the whole map was read in each encoding.
            EXPECT_EQ (map.getMappedCC (dataNodeIDs::kick, propIDs::tune), 3);
            EXPECT_TRUE (map.learnController (dataNodeIDs::snare, propIDs::tune, 7));
        }
        EXPECT_FALSE (firstCopy().exists());
    }
}
