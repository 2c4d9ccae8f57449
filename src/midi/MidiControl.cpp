/*
 * Answers lookups about the MIDI map and applies its edits. Lookups go through findVoice and never
 * add entries. Each edit comes as a pair: the in-memory version changes instrMap or noteMap, then
 * brings the voice's element (MidiControlInstr::save) or the "play" element (storeNoteMap) into
 * line with it; the other version calls it and then saveToFile. The pairs handle a no-op
 * differently: setCCType and deleteMapping report success and skip the write, learnController and
 * learnNote return false, and deleteNoteMapping always writes.
 */
#include "midi/MidiControl.h"

namespace
{
// Each key becomes an element name in the map file, so it must be a valid identifier and a valid
// XML name, or the document could not be written.
bool isStorableName (const juce::Identifier& name)
{
    return name.isValid() && juce::XmlElement::isValidXmlName (name.toString());
}
} // namespace

//==============================================================================
int MidiControl::getMappedCC (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey) const
{
    // A property that exists but has no controller stores -1 in its cc, so it reads the same as a
    // missing one.
    if (const auto* voice = findVoice (voiceKey))
        if (const auto entry = voice->propMap.find (propertyKey); entry != voice->propMap.end())
            return entry->second.cc;

    return -1;
}

MidiControlType MidiControl::getCCType (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey) const
{
    if (const auto* voice = findVoice (voiceKey))
        if (const auto entry = voice->propMap.find (propertyKey); entry != voice->propMap.end())
            return entry->second.type;

    return MidiControlType::relative;
}

juce::Identifier MidiControl::getMappedProperty (const juce::Identifier& voiceKey, int controllerNumber) const
{
    // ccMap is keyed by controller, so this is a single lookup rather than a scan of the
    // properties.
    if (const auto* voice = findVoice (voiceKey))
        if (const auto held = voice->ccMap.find (controllerNumber); held != voice->ccMap.end())
            return held->second;

    return {};
}

int MidiControl::getMappedNote (int deviceNote) const
{
    // noteMap is scanned in ascending incoming order, so if a read file maps several incoming
    // notes onto one device note, the smallest is returned.
    for (const auto& [incoming, device] : noteMap)
        if (device == deviceNote)
            return incoming;

    return -1;
}

int MidiControl::translateNote (int incomingNote) const
{
    // With noteMap {36 -> 40}, incoming 36 plays 40 and incoming 37 plays 37.
    const auto entry = noteMap.find (incomingNote);
    return entry != noteMap.end() ? entry->second : incomingNote;
}

//==============================================================================
atomicFile::Result MidiControl::setCCType (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey,
                                          MidiControlType type)
{
    // The in-memory step fails only for a key that cannot be stored; that case counts as written,
    // with no file touched.
    if (! setCCTypeInMemory (voiceKey, propertyKey, type))
        return { true, {} }; // nothing to store

    return saveToFile();
}

bool MidiControl::setCCTypeInMemory (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey,
                                     MidiControlType type)
{
    // The keys are checked before voiceEntry runs, so a rejected key never leaves an empty voice
    // element in the tree.
    if (! isStorableVoice (voiceKey) || ! isStorableName (propertyKey))
        return false;

    auto& voice = voiceEntry (voiceKey);

    // An existing property changes only its type and keeps its controller.
    if (const auto entry = voice.propMap.find (propertyKey); entry != voice.propMap.end())
        entry->second.type = type;
    else
        voice.propMap.emplace (propertyKey, MidiControlProp (propertyKey, type));

    voice.save();
    return true;
}

// The write's result is not passed on, so true means the map changed in memory.
bool MidiControl::learnController (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey, int controllerNumber)
{
    if (! learnControllerInMemory (voiceKey, propertyKey, controllerNumber))
        return false;

    saveToFile();
    return true;
}

bool MidiControl::learnControllerInMemory (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey,
                                           int controllerNumber)
{
    // Re-learning the controller the parameter already has returns false. For example, learning cc
    // 7 for "tune" when it already holds cc 7 changes and writes nothing.
    if (controllerNumber < 0 || controllerNumber > 127
        || ! isStorableVoice (voiceKey) || ! isStorableName (propertyKey)
        || getMappedCC (voiceKey, propertyKey) == controllerNumber)
        return false;

    auto& voice = voiceEntry (voiceKey);

    // The controller leaves its former property...
    if (const auto held = voice.ccMap.find (controllerNumber); held != voice.ccMap.end())
    {
        if (const auto former = voice.propMap.find (held->second); former != voice.propMap.end())
            former->second.cc = -1;

        voice.ccMap.erase (held);
    }

    // ...and the property its former controller.
    for (auto it = voice.ccMap.begin(); it != voice.ccMap.end();)
        it = it->second == propertyKey ? voice.ccMap.erase (it) : std::next (it);

    voice.setCCMap (propertyKey, controllerNumber);
    voice.save();
    return true;
}

atomicFile::Result MidiControl::deleteMapping (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey)
{
    if (! deleteMappingInMemory (voiceKey, propertyKey))
        return { true, {} }; // nothing to delete

    return saveToFile();
}

bool MidiControl::deleteMappingInMemory (const juce::Identifier& voiceKey, const juce::Identifier& propertyKey)
{
    // findVoice rather than voiceEntry, so deleting never creates a voice.
    auto* voice = findVoice (voiceKey);
    if (voice == nullptr)
        return false;

    for (auto it = voice->ccMap.begin(); it != voice->ccMap.end();)
        it = it->second == propertyKey ? voice->ccMap.erase (it) : std::next (it);

    // A property missing from propMap still reaches save and returns true.
    if (const auto entry = voice->propMap.find (propertyKey); entry != voice->propMap.end())
        entry->second.cc = -1;

    voice->save();
    return true;
}

bool MidiControl::learnNote (int incomingNote, int deviceNote)
{
    if (! learnNoteInMemory (incomingNote, deviceNote))
        return false;

    saveToFile();
    return true;
}

bool MidiControl::learnNoteInMemory (int incomingNote, int deviceNote)
{
    // Only the incoming note is range-checked; the device note is stored as given.
    if (incomingNote < 0 || incomingNote > 127)
        return false;

    // With noteMap {36 -> 40}, learnNote(38, 40) erases 36 and stores 38 -> 40. Each learned
    // device note then has one incoming note.
    for (auto it = noteMap.begin(); it != noteMap.end();)
        it = it->second == deviceNote ? noteMap.erase (it) : std::next (it);

    noteMap[incomingNote] = deviceNote;
    storeNoteMap();
    return true;
}

atomicFile::Result MidiControl::deleteNoteMapping (int deviceNote)
{
    // The file is written even when no entry played the device note.
    deleteNoteMappingInMemory (deviceNote);
    return saveToFile();
}

void MidiControl::deleteNoteMappingInMemory (int deviceNote)
{
    for (auto it = noteMap.begin(); it != noteMap.end();)
        it = it->second == deviceNote ? noteMap.erase (it) : std::next (it);

    storeNoteMap();
}

//==============================================================================
MidiControlInstr* MidiControl::findVoice (const juce::Identifier& voiceKey)
{
    const auto entry = instrMap.find (voiceKey);
    return entry != instrMap.end() ? &entry->second : nullptr;
}

const MidiControlInstr* MidiControl::findVoice (const juce::Identifier& voiceKey) const
{
    const auto entry = instrMap.find (voiceKey);
    return entry != instrMap.end() ? &entry->second : nullptr;
}

MidiControlInstr& MidiControl::voiceEntry (const juce::Identifier& voiceKey)
{
    if (auto* voice = findVoice (voiceKey))
        return *voice;

    // The MidiControlInstr constructor appends an element for the voice to midimapTree when none
    // exists, so the tree and instrMap gain the voice together.
    return instrMap.emplace (voiceKey, MidiControlInstr (voiceKey, midimapTree)).first->second;
}

bool MidiControl::isStorableVoice (const juce::Identifier& voiceKey) const
{
    // "play" is the note map's element; a voice of that name would overwrite it.
    return isStorableName (voiceKey) && voiceKey != playID;
}
