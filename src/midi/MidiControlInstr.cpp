/*
 * Holds one voice's controller mapping three times: propMap (property to entry), ccMap (controller
 * to property) and the voice's element in the map tree. The constructor fills both maps from the
 * element, or creates the element when it is missing. setCCMap is the only path that links a
 * controller to a property. save rebuilds the element's children and note attribute from the maps.
 */
#include "midi/MidiControlInstr.h"

#include "midi/MidimapNumbers.h"

namespace
{
const juce::Identifier ccAttribute { "cc" };
const juce::Identifier typeAttribute { "type" };
const juce::Identifier noteAttribute { "note" };

int readIntegerAttribute (const juce::ValueTree& element, const juce::Identifier& name)
{
    return midimap::readInteger (element.getProperty (name).toString());
}
} // namespace

MidiControlInstr::MidiControlInstr (const juce::Identifier& voiceKey, juce::ValueTree& mapRoot)
    : tree (mapRoot.getChildWithName (voiceKey)), id (voiceKey)
{
    if (! tree.isValid())
    {
        tree = juce::ValueTree (voiceKey);
        mapRoot.appendChild (tree, nullptr);
        return;
    }

    bool needsRewrite = false;

    for (int i = 0; i < tree.getNumChildren(); ++i)
    {
        const auto element = tree.getChild (i);
        const auto propertyKey = element.getType();

        // save rebuilds the children from propMap, so the rewrite drops the later copies.
        if (propMap.count (propertyKey) != 0)
        {
            needsRewrite = true; // a repeated element: the first one counts
            continue;
        }

        auto controller = readIntegerAttribute (element, ccAttribute);
        const auto held = ccMap.find (controller);

        // For example, "tune" cc 7 read first and "decay" cc 7 after: decay is entered with -1.
        if (controller >= 0 && held != ccMap.end() && held->second != propertyKey)
        {
            // Two properties with one controller: the first keeps it, so that
            // what a badge shows is what the controller moves.
            controller = -1;
            needsRewrite = true;
        }

        setCCMap (propertyKey, controller);

        // setCCMap has just created the entry if it was missing, so this lookup finds it; the type
        // read from the file then replaces the default relative type.
        if (const auto entry = propMap.find (propertyKey); entry != propMap.end())
            entry->second.type = static_cast<MidiControlType> (readIntegerAttribute (element, typeAttribute));
    }

    if (tree.hasProperty (noteAttribute))
        note = readIntegerAttribute (tree, noteAttribute);

    if (needsRewrite)
        save();
}

void MidiControlInstr::setCCMap (const juce::Identifier& propertyKey, int controllerNumber)
{
    // A negative number means unmapped and gets no ccMap entry. A taken controller is still
    // written into the property's cc, so callers free it first. The property's former controller
    // is not removed here.
    if (controllerNumber >= 0 && ccMap.count (controllerNumber) == 0)
        ccMap.emplace (controllerNumber, propertyKey);

    auto entry = propMap.find (propertyKey);

    if (entry == propMap.end())
        entry = propMap.emplace (propertyKey, MidiControlProp (propertyKey, MidiControlType::relative)).first;

    entry->second.cc = controllerNumber;
}

void MidiControlInstr::save()
{
    tree.removeAllChildren (nullptr);

    // The entries' own elements, which only this voice element ever holds.
    for (auto& [key, entry] : propMap)
    {
        entry.tree.setProperty (ccAttribute, entry.cc, nullptr);
        entry.tree.setProperty (typeAttribute, static_cast<int> (entry.type), nullptr);
        tree.appendChild (entry.tree, nullptr);
    }

    // A negative note removes the attribute rather than storing it.
    if (note < 0)
        tree.removeProperty (noteAttribute, nullptr);
    else
        tree.setProperty (noteAttribute, note, nullptr);
}
