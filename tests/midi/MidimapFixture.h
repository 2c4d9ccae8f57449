#pragma once

#include "midi/MidiControl.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

// Each test gets its own empty folder and a map file path inside it.
class MidimapFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile ("midimap-test", {}, false);
        ASSERT_TRUE (folder.createDirectory());
        mapFile = folder.getChildFile ("Pelmoro_Midimap.xml");
    }

    void TearDown() override { folder.deleteRecursively(); }

    void writeMapFile (const juce::String& text) const
    {
        ASSERT_TRUE (mapFile.replaceWithText (text, false, false, nullptr));
    }

    juce::String mapFileText() const { return mapFile.loadFileAsString(); }

    juce::File folder;
    juce::File mapFile;
};

// Text of the file as JUCE's writer lays it out, from lines joined by CR LF.
inline juce::String fileText (std::initializer_list<const char*> lines)
{
    juce::String text;
    for (const auto* line : lines)
        text << line << "\r\n";
    return text;
}

// Everything the map holds, as one comparable text.
inline juce::String describeMap (const MidiControl& map)
{
    juce::String text;
    for (const auto& [voiceKey, voice] : map.instrMap)
    {
        text << voiceKey.toString() << " note " << voice.note << ":";
        for (const auto& [propertyKey, entry] : voice.propMap)
            text << " " << propertyKey.toString() << "/" << entry.cc << "/" << static_cast<int> (entry.type);
        text << " |";
        for (const auto& [controller, propertyKey] : voice.ccMap)
            text << " " << controller << "->" << propertyKey.toString();
        text << "\n";
    }
    text << "play:";
    for (const auto& [incoming, device] : map.noteMap)
        text << " " << incoming << "->" << device;
    return text;
}
