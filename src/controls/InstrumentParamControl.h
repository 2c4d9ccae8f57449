#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace instruments
{
class Instrument;
}

class InstrumentStripComponent;

// What every parameter control of the editor implements: knobs and LED
// buttons. A control is tied to one parameter of its voice's working copy by
// a getter, a setter and a reset, and carries the state its MIDI badge shows.
//
// Each control derives first from its framework widget and second from this
// interface; a juce::Component reaches the interface by dynamic_cast.
//
// Threads: the MIDI input thread rewrites mappedCC (and a note button's
// mappedNote) under the editor's MIDI lock while painting reads them without
// it, so the badge state is atomic. The bindings and paramIndex never change
// after the editor is built. What the MIDI input thread may ask a control
// about its voice (getVoiceKey, getPropertyKey) comes only from the component
// tree and its voice strip's keys, both fixed once the editor is built, and
// never from the working copy, which the message thread overwrites whenever
// another variation is loaded.
class InstrumentParamControl
{
public:
    using Getter = std::function<std::uint8_t()>;
    using Setter = std::function<void (std::uint8_t)>;
    using Reset = std::function<void()>;

    explicit InstrumentParamControl (int parameterIndex = 0) noexcept;
    virtual ~InstrumentParamControl();

    // True while the bound parameter's edited value differs from its stored one;
    // false for an unbound control.
    virtual bool isDirty() const = 0;

    // Shows the edited value. Nothing without a getter.
    virtual void loadValueFromDataModel (juce::NotificationType notification) = 0;

    // Stores the shown value as the edited value. Nothing without a setter.
    virtual void saveValueToDataModel() = 0;

    // The edited value takes the stored one again and is shown. Nothing
    // without a reset.
    virtual void resetValue (juce::NotificationType notification) = 0;

    // The voice strip the control lies in (directly, or in one of its
    // sub-strips), or null.
    virtual InstrumentStripComponent* getLinkedInstrumentStrip() const = 0;

    // Binds the control to the working copy of its voice strip. The control
    // must already lie in that strip (or a sub-strip of it). A control outside
    // any voice strip has no working copy to act on: it stays unbound, and the
    // call returns false. Replaces earlier bindings.
    bool initInstrumentBindings (Getter getter, Setter setter, Reset reset);

    bool isBound() const noexcept { return linkedInstrument != nullptr; }
    instruments::Instrument* getLinkedInstrument() const noexcept { return linkedInstrument; }

    // The voice (its item element name) and parameter (its attribute name) of
    // this control, as the MIDI map keys them; null identifiers outside a voice
    // strip or for an index the voice has not. Safe on the MIDI input thread.
    juce::Identifier getVoiceKey() const;
    juce::Identifier getPropertyKey() const;

    // The parameter's index in its voice's parameter order: from the
    // control's constructor, or set by the editor before it binds the control;
    // never changed once the editor is built.
    int paramIndex;

    // Badge state (see the class comment).
    std::atomic<bool> midiLearnActive { false };
    std::atomic<bool> isLearnTarget { false };
    std::atomic<int> ccType { 0 };    // a MidiControlType: 0 relative, else absolute
    std::atomic<int> mappedCC { -1 }; // -1: no controller mapped

protected:
    // The voice strip of a control component: its parent when that is a voice
    // strip, or the voice strip a parent sub-strip is registered with. One
    // level of sub-strip only; null for anything else.
    static InstrumentStripComponent* findVoiceStripOf (const juce::Component& control);

    // The shared halves of the operations, for the implementing controls.
    bool boundParameterIsDirty() const;

    Getter dataGetter;
    Setter dataSetter;
    Reset dataReset;

private:
    instruments::Instrument* linkedInstrument = nullptr;

    JUCE_DECLARE_NON_COPYABLE (InstrumentParamControl)
};
