// The MIDI map file: reading it at construction and writing it whole.

#include "midi/MidiControl.h"

#include "model/AppDataDir.h"
#include "model/AtomicFile.h"
#include "midi/MidimapNumbers.h"
#include "model/Constants.h"
#include "model/FileBackup.h"
#include "model/ReachablePath.h"
#include "model/RegularFile.h"
#include "model/SafeXml.h"

namespace
{
const juce::String mapFileName { "Pelmoro_Midimap.xml" };

// Elements and attributes become tree elements and properties (attribute
// values kept as text). The parsed document holds no text content.
juce::ValueTree treeFromXml (const juce::XmlElement& xml)
{
    juce::ValueTree tree (xml.getTagName());

    for (int i = 0; i < xml.getNumAttributes(); ++i)
        tree.setProperty (xml.getAttributeName (i), xml.getAttributeValue (i), nullptr);

    for (const auto* child : xml.getChildIterator())
        tree.appendChild (treeFromXml (*child), nullptr);

    return tree;
}

juce::String toFileText (const juce::ValueTree& tree)
{
    if (const auto xml = tree.createXml())
        return xml->toString();

    return {};
}

// Everything past the voices in idMap's order shares one position.
int rootChildPosition (const juce::Identifier& name)
{
    const auto position = idMap.positionOf (name.toString());
    return position < 0 ? (int) idMap.size() : position;
}
} // namespace

//==============================================================================
MidiControl::MidiControl()
    : MidiControl (global::getAppDataDir().getChildFile (mapFileName))
{
}

MidiControl::MidiControl (const juce::File& mapFile)
    : midimapFile (mapFile), midimapTree (midimapID)
{
    readFile();
}

void MidiControl::readFile()
{
    if (midimapFile == juce::File())
        return;

    if (! midimapFile.exists() && ! midimapFile.isSymbolicLink())
    {
        atomicFile::createEmptyIfMissing (midimapFile); // failing is harmless: the first write says so
        return;
    }

    // Only a regular file is read, and never more than the limit: a FIFO or
    // a link to a device must not freeze or exhaust the program.
    const auto contents = regularFile::read (midimapFile, maxFileBytes);

    if (contents.status == regularFile::Status::missing)
        return; // a link to nothing yet: the first write creates its target

    if (contents.status != regularFile::Status::read)
    {
        setAsideUnreadable (regularFile::describe (contents.status, maxFileBytes));
        return;
    }

    const auto text = regularFile::toText (contents.bytes);

    // What lies past the end of the text is never read: only a copy keeps it.
    copyBeforeFirstWrite = regularFile::textEndsBeforeTheBytes (contents.bytes);

    if (text.trim().isEmpty())
        return; // the empty file of a first run holds nothing worth a copy

    const auto document = safeXml::parse (text);

    if (document.root == nullptr)
    {
        setAsideUnreadable ("is not a readable XML document (" + document.problem + ").");
        return;
    }

    // What the map cannot give back (comments, text, anything after the
    // root, the later of a repeated attribute) survives in the copy.
    copyBeforeFirstWrite = copyBeforeFirstWrite || document.lossy;
    midimapTree = treeFromXml (*document.root);

    for (int i = 0; i < midimapTree.getNumChildren(); ++i)
    {
        const auto voiceKey = midimapTree.getChild (i).getType();

        if (voiceKey != playID && instrMap.count (voiceKey) == 0)
            instrMap.emplace (voiceKey, MidiControlInstr (voiceKey, midimapTree));
    }

    readNoteMap();

    // A foreign document read as the map may be rewritten beyond recognition;
    // one this class wrote with that root (it keeps the root's name) may not.
    if (midimapTree.getType() != midimapID && ! isOwnOutput (text))
        copyBeforeFirstWrite = true;
}

void MidiControl::setAsideUnreadable (const juce::String& problem)
{
    const auto path = reachablePath::shownName (midimapFile);

    if (midimapFile.isDirectory() || ! regularFile::isRegular (midimapFile))
    {
        readNotice = "The MIDI map file \"" + path + "\" " + problem
                     + "\nPelmoro starts with an empty MIDI map and cannot save it there.";
        return;
    }

    // The copy is kept now, so the user can be told where it lies.
    const auto copy = fileBackup::keepNumberedCopy (midimapFile);
    copyBeforeFirstWrite = copy == juce::File();

    readNotice = "The MIDI map file \"" + path + "\" " + problem + "\nPelmoro starts with an empty MIDI map. "
                 + (copy != juce::File() ? "A copy of the file was kept as \"" + reachablePath::shownName (copy) + "\"."
                                         : juce::String ("No copy of it could be kept, so it is left as it is and MIDI learn is not saved."));
}

void MidiControl::readNoteMap()
{
    const auto play = midimapTree.getChildWithName (playID);

    for (int i = 0; i < play.getNumProperties(); ++i)
    {
        const auto name = play.getPropertyName (i);
        const auto incoming = midimap::readIncomingNote (name.toString());

        if (noteMap.count (incoming) == 0)
            noteMap.emplace (incoming, midimap::readInteger (play.getProperty (name).toString()));
    }
}

bool MidiControl::isOwnOutput (const juce::String& fileText) const
{
    auto copy = midimapTree.createCopy();
    sortTree (copy);
    return toFileText (copy) == fileText;
}

//==============================================================================
atomicFile::Result MidiControl::saveNoteMap()
{
    storeNoteMap();
    return saveToFile();
}

void MidiControl::storeNoteMap()
{
    auto play = midimapTree.getChildWithName (playID);

    if (! play.isValid())
    {
        play = juce::ValueTree (playID);
        midimapTree.appendChild (play, nullptr);
    }

    play.removeAllProperties (nullptr);

    for (const auto& [incoming, device] : noteMap)
        play.setProperty (midimap::incomingNoteAttribute (incoming), device, nullptr);
}

atomicFile::Result MidiControl::saveToFile()
{
    if (const auto document = documentToWrite())
        return writeDocument (*document);

    return { false, "The map could not be put into XML." };
}

std::unique_ptr<juce::XmlElement> MidiControl::documentToWrite()
{
    sortTree (midimapTree);
    return midimapTree.createXml();
}

atomicFile::Result MidiControl::writeDocument (const juce::XmlElement& document)
{
    if (midimapFile == juce::File())
        return { true, {} }; // a map without a file

    if (copyBeforeFirstWrite)
    {
        // Replacing a file that could not be read, with nothing kept of it,
        // would lose it for good: rather keep the map in memory only.
        if (! fileBackup::keepCopyOf (midimapFile))
            return { false, "It holds what Pelmoro could not read, and no copy of it could be kept." };

        copyBeforeFirstWrite = false;
    }

    midimapFile.getParentDirectory().createDirectory();
    return atomicFile::writeXml (midimapFile, document); // whole or not at all
}

void MidiControl::sortTree (juce::ValueTree& root) const
{
    // Stable sorts: elements of one position (a repeated voice, a second
    // "play") keep their document order, so the one read first stays first.
    VTComparatorLevel2 propertyOrder;
    for (auto child : root)
        child.sort (propertyOrder, nullptr, true);

    VTComparatorLevel1 voiceOrder;
    root.sort (voiceOrder, nullptr, true);
}

//==============================================================================
int MidiControl::VTComparatorLevel1::compareElements (const juce::ValueTree& first, const juce::ValueTree& second) const
{
    return rootChildPosition (first.getType()) - rootChildPosition (second.getType());
}

int MidiControl::VTComparatorLevel2::compareElements (const juce::ValueTree& first, const juce::ValueTree& second) const
{
    const auto voice = idMap.find (first.getParent().getType().toString());

    if (voice == idMap.end())
        return 0;

    const auto& order = voice->second;
    const auto positionOf = [&order] (const juce::ValueTree& element)
    {
        const auto it = std::find (order.begin(), order.end(), element.getType());
        return it == order.end() ? 0 : (int) std::distance (order.begin(), it);
    };

    return positionOf (first) - positionOf (second);
}
