#include "model/KitName.h"

namespace kits
{
juce::String cleanName (const juce::String& name)
{
    juce::String clean;

    for (auto p = name.getCharPointer(); ! p.isEmpty() && clean.length() < maxNameLength;)
        clean += juce::String::charToString (printableNameCharacter (p.getAndAdvance()));

    return clean;
}
} // namespace kits
