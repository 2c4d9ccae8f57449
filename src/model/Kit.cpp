#include "model/Kit.h"

namespace kits
{
const std::array<juce::Identifier, numSlots>& slotPropIDs()
{
    static const std::array<juce::Identifier, numSlots> ids { {
        propIDs::kick, propIDs::snare, propIDs::tomLo, propIDs::tomHi, propIDs::hiHat,
        propIDs::clap, propIDs::rimshot, propIDs::crash, propIDs::ride, propIDs::lfos,
    } };
    return ids;
}

namespace
{
// The whole number, so that a hand-edited "256" does not pass for bank 0.
juce::int64 readWholeNumber (const juce::ValueTree& node, const juce::Identifier& id)
{
    return static_cast<juce::int64> (node.getProperty (id));
}
} // namespace

Kit::Kit (std::uint8_t bankIn, std::uint8_t kitNoIn, bool readOnlyIn, const VariationLists& lists)
    : bank (bankIn),
      kitNo (kitNoIn),
      tree (dataNodeIDs::kit),
      readOnly (readOnlyIn),
      variationLists (lists)
{
    variationNumbers.fill (kitNo);
    name = juce::String ("Kit") + (kitNo < 100 ? " " : "") + juce::String (bank) + "/" + juce::String (kitNo);
    tree.setProperty (propIDs::bank, static_cast<int> (bank), nullptr);
    tree.setProperty (propIDs::kitNo, static_cast<int> (kitNo), nullptr);
}

void Kit::setValueTree (const juce::ValueTree& node)
{
    tree = node;

    if (tree.isValid())
    {
        if (readWholeNumber (tree, propIDs::bank) != bank || readWholeNumber (tree, propIDs::kitNo) != kitNo)
        {
            tree.setProperty (propIDs::bank, static_cast<int> (bank), nullptr);
            tree.setProperty (propIDs::kitNo, static_cast<int> (kitNo), nullptr);
        }

        // A stored name the name rule changes (a hand-edited file: a
        // character the file cannot hold, a name too long to be read back)
        // is repaired here, and only then: the kit shows and sends the name
        // it will store, and every other name stays as the user stored it.
        if (! tree.hasProperty (propIDs::name))
            tree.setProperty (propIDs::name, name, nullptr);
        else if (const auto stored = tree.getProperty (propIDs::name).toString();
                 stored != storableName (stored))
            tree.setProperty (propIDs::name, storableName (stored), nullptr);

        const auto& slots = slotPropIDs();
        for (size_t s = 0; s < slots.size(); ++s)
            if (! tree.hasProperty (slots[s]))
                tree.setProperty (slots[s], static_cast<int> (variationNumbers[s]), nullptr);
    }

    loadFromTree();
}

void Kit::save()
{
    // Every name that reaches the data file passes here, so one set by any
    // path (the field, a dump, a kit file, a copy) is held to the name rule.
    name = storableName (name);

    if (tree.isValid())
    {
        tree.setProperty (propIDs::name, name, nullptr);

        const auto& slots = slotPropIDs();
        for (size_t s = 0; s < slots.size(); ++s)
            tree.setProperty (slots[s], static_cast<int> (variationNumbers[s]), nullptr);
    }

    dirtyBits = 0;
}

void Kit::loadFromTree()
{
    // Reading an invalid node gives empty values, so no test is needed here.
    name = tree.getProperty (propIDs::name).toString();

    const auto& slots = slotPropIDs();
    for (size_t s = 0; s < slots.size(); ++s)
        variationNumbers[s] = static_cast<std::uint8_t> (static_cast<int> (tree.getProperty (slots[s])) & 0xFF);

    dirtyBits = 0;
}
} // namespace kits
