/*
 * Thin wrappers that fit numberText's saturating integer reader to the map file's attribute
 * conventions.
 */
#include "midi/MidimapNumbers.h"

#include "model/NumberText.h"

namespace midimap
{
int readInteger (const juce::String& text) noexcept
{
    return numberText::readInteger (text);
}

int readIncomingNote (const juce::String& attributeName) noexcept
{
    // Every "note" is removed, so "note36" leaves "36" and reads as 36.
    const auto digits = attributeName.replace ("note", "");
    return numberText::readInteger (digits.getCharPointer(), true);
}

juce::Identifier incomingNoteAttribute (int incomingNote)
{
    return juce::Identifier ("note" + juce::String (incomingNote));
}
} // namespace midimap
