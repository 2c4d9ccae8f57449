/*
 * Builds the kit-file element from a kit's name and the stored nodes of the variations its slots
 * select, and proposes a file name for exporting it.
 */
#include "model/KitFile.h"

#include "model/Instrument.h"

namespace kitFile
{
instruments::Instrument* slotVariation (const kits::Kit& kit, int slot)
{
    if (slot < 0 || slot >= kits::numSlots)
        return nullptr;

    const auto* list = kit.variationLists[(std::size_t) slot];
    const auto number = (std::size_t) kit.variationNumbers[(std::size_t) slot];

    // A slot with no list, or whose number lies past its list, yields null and is left out of the
    // file.
    if (list == nullptr || number >= list->size())
        return nullptr;

    return (*list)[number].get();
}

std::unique_ptr<juce::XmlElement> makeElement (const kits::Kit& kit)
{
    juce::ValueTree node (dataNodeIDs::kit);
    node.setProperty (kits::propIDs::name, kits::storableName (kit.name), nullptr);

    for (int slot = 0; slot < kits::numSlots; ++slot)
    {
        const auto* variation = slotVariation (kit, slot);

        if (variation == nullptr || ! variation->tree.isValid())
            continue;

        // A deep copy, so removing "var" leaves the stored node untouched.
        auto copy = variation->tree.createCopy();
        copy.removeProperty (instruments::propIDs::variation, nullptr);
        node.appendChild (copy, nullptr);
    }

    return node.createXml();
}

juce::String proposedFileName (const juce::String& kitName)
{
    // "Kit 1/44" must not read as kit 144: the slash, which no file name can
    // hold, becomes a dash.
    auto legal = juce::File::createLegalFileName (kitName.replaceCharacter ('/', '-')).trim();

    if (legal.isEmpty())
        legal = "kit";

    // The check ignores case, so "Drums.PELMKIT" is not given a second extension.
    if (! legal.endsWithIgnoreCase (extension))
        legal << extension;

    return legal;
}
} // namespace kitFile
