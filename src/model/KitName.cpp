/*
 * Applies the kit-name rule by walking characters, not bytes, and keeps at most
 * maxStoredNameLength of them.
 */
#include "model/KitName.h"

namespace kits
{
juce::String storableName (const juce::String& name)
{
    juce::String storable;
    storable.preallocateBytes (name.getNumBytesAsUTF8());

    auto p = name.getCharPointer();
    for (int kept = 0; kept < maxStoredNameLength && ! p.isEmpty(); ++kept)
        storable += storableNameCharacter (p.getAndAdvance());

    return storable;
}
} // namespace kits
