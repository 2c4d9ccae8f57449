#include "model/KitName.h"

namespace kits
{
juce::String withStorableNameCharacters (const juce::String& name)
{
    juce::String storable;
    storable.preallocateBytes (name.getNumBytesAsUTF8());

    for (auto p = name.getCharPointer(); ! p.isEmpty();)
        storable += storableNameCharacter (p.getAndAdvance());

    return storable;
}
} // namespace kits
