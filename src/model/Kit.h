#pragma once

// A kit: one variation of each of the ten voices under a name. The kit keeps
// the edited name and numbers; its bound "kit" node keeps the stored ones.

#include "model/Constants.h"
#include "model/KitName.h"
#include "model/VariationList.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstdint>

namespace kits
{
inline constexpr int numSlots = 10;
inline constexpr int kitsPerBank = 256;
inline constexpr std::uint8_t factoryBank = 3;

// Dirty bits: bit s for slot s, nameDirtyBit for the name.
inline constexpr int nameDirtyBit = 10;
inline constexpr std::uint16_t dirtyBitsMask = 0x7FF;

// The slot attribute names in slot order: kick, snare, tomLo, tomHi, hiHat,
// clap, rimshot, crash, ride, lfos.
const std::array<juce::Identifier, numSlots>& slotPropIDs();

class Kit
{
public:
    using VariationLists = std::array<instruments::VariationList*, numSlots>;

    // Kit n of every bank starts on variation n of every voice, named
    // "Kit b/n" ("Kitb/n" from n = 100 on, so it fits the machine's 8 characters).
    Kit (std::uint8_t bank, std::uint8_t kitNo, bool readOnly, const VariationLists& variationLists);

    // Repairs node (bank and kit number, a missing name or one the name rule
    // changes, a missing slot), binds the kit to it and loads the kit from it.
    void setValueTree (const juce::ValueTree& node);

    // Stores the edited name, held to the name rule (storableName), and the
    // numbers into the node; clears the dirty bits.
    void save();

    // Reverts the edited name and numbers to the node's; clears the dirty bits.
    void loadFromTree();

    bool isDirty() const noexcept { return (dirtyBits & dirtyBitsMask) != 0; }
    bool isDirty (int bit) const noexcept { return bit >= 0 && bit <= nameDirtyBit && ((dirtyBits >> bit) & 1) != 0; }

    // Position in the kit list and the kit table.
    int getIndex() const noexcept { return bank * kitsPerBank + kitNo; }

    std::uint8_t bank;
    std::uint8_t kitNo;
    juce::String name;
    std::array<std::uint8_t, numSlots> variationNumbers {};
    juce::ValueTree tree;
    bool readOnly;
    std::uint16_t dirtyBits = 0;
    VariationLists variationLists;
};
} // namespace kits
