#pragma once

#include "midi/IdentifierTextOrder.h"
#include "midi/MidiControlInstr.h"
#include "midi/MidiControlType.h"
#include "model/AtomicFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <map>

// The MIDI map: per voice, which incoming controller moves which parameter
// and how (relative or absolute); for the whole machine, which incoming note
// plays which device note. It lives twice, as the lookup tables below and as
// `midimapTree`, the document that is written whole to the map file after
// every change. The file is read once, by the constructor.
//
// Keys: the voice key is the voice's item element name ("kick", ..., "lfo"),
// the property key the parameter's attribute name ("tune", "lfo1Rate", ...).
//
// Threads: the MIDI input thread learns into the map while the message thread
// reads it and edits it from the mapping menu. The map takes no lock of its
// own: once the MIDI input is open, the caller holds the editor's `midiLock`
// around every call, reads included, and around every direct use of the
// public members. No member function touches the message thread, components
// or the message manager, so any of them may run on the MIDI input thread;
// the ones that write the file block for the write, so the input thread
// learns in memory only (learnControllerInMemory, learnNoteInMemory) and
// leaves the write to the message thread, which takes the document under the
// lock (documentToWrite) and writes it after letting go (writeDocument).
class MidiControl
{
public:
    // Reads the map file in the application data folder.
    MidiControl();

    // Reads the given map file (also what every write replaces). A missing
    // file is created empty; an empty, unreadable or malformed one gives an
    // empty "midimap" and is kept as it is until the first write, which
    // first keeps a copy of it beside it (see fileBackup::keepCopyOf). So is
    // a file whose root element is not "midimap" (it is still read as the
    // map) unless it is exactly what this class wrote, one holding what the
    // map cannot give back (comments, text, anything after the root, the
    // later of a repeated attribute; see safeXml::parse), and one whose text
    // ends before its bytes do (a NUL byte anywhere, half a UTF-16 character).
    explicit MidiControl (const juce::File& mapFile);

    MidiControl (const MidiControl&) = delete;
    MidiControl& operator= (const MidiControl&) = delete;

    //==============================================================================
    // Lookups. They never add entries: a missing voice or property reads as
    // unmapped (-1) and relative.
    int getMappedCC (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey) const;
    MidiControlType getCCType (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey) const;

    // The property of the voice that the controller moves; a null identifier
    // when the voice has no entry or the controller is not mapped in it.
    juce::Identifier getMappedProperty (const juce::Identifier& voiceKey, int controllerNumber) const;

    // The smallest incoming note mapped onto the device note, or -1.
    int getMappedNote (int deviceNote) const;

    // The device note that an incoming note plays: its note map entry, or the
    // incoming note itself when it has none.
    int translateNote (int incomingNote) const;

    //==============================================================================
    // Edits. Each ends with the map file written, except those in memory
    // below; those that return the writer's result say whether it was.

    // Sets the mapping type, creating the voice and property entries as
    // needed (a new property stays unmapped).
    atomicFile::Result setCCType (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey, MidiControlType type);

    // MIDI learn of a controller (0 to 127) for a parameter: the controller is
    // taken from whichever property of the voice held it, the parameter gives
    // up its former controller, and the mapping type stays. Returns false,
    // writing nothing, when the parameter already has this controller, the
    // number is out of range or a key cannot be stored.
    bool learnController (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey, int controllerNumber);

    // "Delete mapping" of a parameter: no controller moves it any more; its
    // entry and mapping type stay. Does nothing (and writes nothing, which
    // counts as written) when the voice has no entry.
    atomicFile::Result deleteMapping (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey);

    // MIDI learn of an incoming note (0 to 127) for a device note: the note
    // now plays the device note, and no other incoming note does. Returns
    // false, writing nothing, for a note out of range.
    bool learnNote (int incomingNote, int deviceNote);

    // "Delete mapping" of a note button: no incoming note plays the device
    // note through the map any more. Writes the file in any case.
    atomicFile::Result deleteNoteMapping (int deviceNote);

    // The edits above without the write: the lookup tables and the document
    // change, the file stays as it is until saveToFile. Each returns whether
    // it changed anything the file would get.
    bool setCCTypeInMemory (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey, MidiControlType type);
    bool learnControllerInMemory (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey, int controllerNumber);
    bool deleteMappingInMemory (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey);
    bool learnNoteInMemory (int incomingNote, int deviceNote);
    void deleteNoteMappingInMemory (int deviceNote);

    //==============================================================================
    // Writers. Every editing path above ends in one of them; callers that
    // edit the public maps directly end the same way.

    // Rewrites the "play" element from noteMap, then saveToFile.
    atomicFile::Result saveNoteMap();

    // Rewrites the "play" element from noteMap; writes no file.
    void storeNoteMap();

    // Orders the document (voices in idMap's order, then everything else;
    // each voice's properties in its parameter order) and writes it whole to
    // midimapFile through a temporary file that replaces it. Returns the
    // writer's result: on failure the file is as it was, the map stays in
    // memory and the next write tries again. A file that must be copied
    // first and cannot be is a failed write too. A map without a file has
    // nothing to write and counts as written.
    atomicFile::Result saveToFile();

    // saveToFile in two steps, so that a caller can write without holding
    // its lock: documentToWrite orders the tree and copies it into what the
    // file gets (under the lock, like every call); writeDocument writes such
    // a copy. writeDocument uses only the file and what writes alone touch,
    // nothing a learn in memory changes, so the input thread may learn while
    // it runs; writes themselves come from one thread at a time.
    std::unique_ptr<juce::XmlElement> documentToWrite();
    atomicFile::Result writeDocument (const juce::XmlElement& document);

    //==============================================================================
    // Orders the root's children: the voices in idMap's iteration order, then
    // every other element ("play" included) in the order it already has.
    struct VTComparatorLevel1
    {
        int compareElements (const juce::ValueTree& first, const juce::ValueTree& second) const;
    };

    // Orders a voice element's property elements by their position in the
    // voice's parameter order; an unknown name counts as position 0. Leaves
    // the children of any other element in the order they have.
    struct VTComparatorLevel2
    {
        int compareElements (const juce::ValueTree& first, const juce::ValueTree& second) const;
    };

    //==============================================================================
    juce::File midimapFile;

    // Far above any map (a full one is about 20 KB); a larger file is not read.
    static constexpr juce::int64 maxFileBytes = 1024 * 1024;

    // What the user should be told once about the file as it was read (not
    // a regular file, unreadable, not XML; where its copy was kept); empty
    // when it was read or absent.
    juce::String readNotice;

    juce::Identifier midimapID { "midimap" };
    juce::Identifier playID { "play" };
    juce::ValueTree midimapTree;
    std::map<juce::Identifier, MidiControlInstr, IdentifierTextOrder> instrMap;
    std::map<int, int> noteMap; // incoming note -> device note

private:
    void readFile();
    void setAsideUnreadable (const juce::String& problem);
    void readNoteMap();
    bool isOwnOutput (const juce::String& fileText) const;
    void sortTree (juce::ValueTree& root) const;
    MidiControlInstr* findVoice (const juce::Identifier& voiceKey);
    const MidiControlInstr* findVoice (const juce::Identifier& voiceKey) const;
    MidiControlInstr& voiceEntry (const juce::Identifier& voiceKey);
    bool isStorableVoice (const juce::Identifier& voiceKey) const;

    // Set when the file on disk holds something this map did not read; the
    // first write then keeps a copy of it before replacing it. Touched only
    // by the constructor and writeDocument.
    bool copyBeforeFirstWrite = false;
};
