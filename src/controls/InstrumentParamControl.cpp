/*
 * The half of every parameter control that its widgets share. It binds the getter, setter and
 * reset to the working copy of the voice strip found in the component tree. It answers the MIDI
 * map's voice and property keys from that strip's fixed keys, and tests the bound parameter for a
 * pending change. A control must lie in its strip before it binds.
 */
#include "controls/InstrumentParamControl.h"

#include "controls/InstrumentStripComponent.h"
#include "model/Instrument.h"

InstrumentParamControl::InstrumentParamControl (int parameterIndex) noexcept
    : paramIndex (parameterIndex)
{
}

InstrumentParamControl::~InstrumentParamControl() = default;

bool InstrumentParamControl::initInstrumentBindings (Getter getter, Setter setter, Reset reset)
{
    auto* strip = getLinkedInstrumentStrip();
    // The working copy is the strip's editedInstrument, so a control outside any voice strip finds
    // nothing to bind to.
    auto* instrument = strip != nullptr ? strip->editedInstrument : nullptr;

    // Binding all three callables and the instrument together, or none, keeps
    // "bound" meaning that every callable acts on linkedInstrument.
    if (instrument == nullptr || ! getter || ! setter || ! reset)
        return false;

    // Nothing is assigned until every check has passed, so a failed call leaves any earlier
    // bindings as they were.
    dataGetter = std::move (getter);
    dataSetter = std::move (setter);
    dataReset = std::move (reset);
    linkedInstrument = instrument;
    return true;
}

juce::Identifier InstrumentParamControl::getVoiceKey() const
{
    if (auto* strip = getLinkedInstrumentStrip())
        return strip->voiceKey;

    return {};
}

juce::Identifier InstrumentParamControl::getPropertyKey() const
{
    if (auto* strip = getLinkedInstrumentStrip())
        return strip->getPropertyKey (paramIndex);

    return {};
}

InstrumentStripComponent* InstrumentParamControl::findVoiceStripOf (const juce::Component& control)
{
    auto* parent = control.getParentComponent();

    if (parent == nullptr)
        return nullptr;

    // A parent that is a voice strip wins. Otherwise the parent sub-strip's parentStrip is cast,
    // which gives null when that is itself a plain strip or there is none.
    if (auto* voiceStrip = dynamic_cast<InstrumentStripComponent*> (parent))
        return voiceStrip;

    if (auto* strip = dynamic_cast<StripComponent*> (parent))
        return dynamic_cast<InstrumentStripComponent*> (strip->parentStrip);

    return nullptr;
}

bool InstrumentParamControl::boundParameterIsDirty() const
{
    // An unbound control reports not dirty, as the isDirty contract asks.
    return linkedInstrument != nullptr && linkedInstrument->isDirty (paramIndex);
}
