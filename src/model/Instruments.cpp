/*
 * Maps the ten voice classes onto generic operations. assignVariation tries each concrete class in
 * turn until one matches both sides, and makeByName turns an item element name into either a
 * node-owning variation or a bare working copy, depending on which constructor arguments it
 * forwards.
 */
#include "model/Instruments.h"

namespace instruments
{
namespace
{
template <typename Voice>
bool assignAs (Instrument& target, const Instrument& source)
{
    // Both sides must be exactly Voice. The copy-assignment below is public only on the concrete
    // class, so it copies every field and shares the node.
    auto* concreteTarget = dynamic_cast<Voice*> (&target);
    const auto* concreteSource = dynamic_cast<const Voice*> (&source);

    if (concreteTarget == nullptr || concreteSource == nullptr)
        return false;

    *concreteTarget = *concreteSource;
    return true;
}

// An empty argument pack calls each class's default constructor, which gives a working copy. The
// pair variationNumber and isReadOnly calls the variation constructor.
template <typename... Arguments>
std::unique_ptr<Instrument> makeByName (const juce::Identifier& itemName, Arguments... arguments)
{
    if (itemName == dataNodeIDs::kick)    return std::make_unique<Kick> (arguments...);
    if (itemName == dataNodeIDs::snare)   return std::make_unique<Snare> (arguments...);
    if (itemName == dataNodeIDs::tomLo)   return std::make_unique<TomLo> (arguments...);
    if (itemName == dataNodeIDs::tomHi)   return std::make_unique<TomHi> (arguments...);
    if (itemName == dataNodeIDs::hiHat)   return std::make_unique<HiHat> (arguments...);
    if (itemName == dataNodeIDs::clap)    return std::make_unique<Clap> (arguments...);
    if (itemName == dataNodeIDs::rimshot) return std::make_unique<Rimshot> (arguments...);
    if (itemName == dataNodeIDs::crash)   return std::make_unique<Crash> (arguments...);
    if (itemName == dataNodeIDs::ride)    return std::make_unique<Ride> (arguments...);
    if (itemName == dataNodeIDs::lfo)     return std::make_unique<LFOs> (arguments...);
    // Any name not listed above yields null, which both public factories pass on.
    return nullptr;
}
} // namespace

bool assignVariation (Instrument& workingCopy, const Instrument& variation)
{
    // The voice classes are final: a match here is a match of the exact class.
    return assignAs<Kick> (workingCopy, variation)
        || assignAs<Snare> (workingCopy, variation)
        || assignAs<TomLo> (workingCopy, variation)
        || assignAs<TomHi> (workingCopy, variation)
        || assignAs<HiHat> (workingCopy, variation)
        || assignAs<Clap> (workingCopy, variation)
        || assignAs<Rimshot> (workingCopy, variation)
        || assignAs<Crash> (workingCopy, variation)
        || assignAs<Ride> (workingCopy, variation)
        || assignAs<LFOs> (workingCopy, variation);
}

std::unique_ptr<Instrument> makeVariation (const juce::Identifier& itemName, std::uint8_t variationNumber, bool isReadOnly)
{
    return makeByName (itemName, variationNumber, isReadOnly);
}

std::unique_ptr<Instrument> makeWorkingCopy (const juce::Identifier& itemName)
{
    return makeByName (itemName);
}
} // namespace instruments
