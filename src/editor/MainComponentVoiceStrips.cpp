/*
 * Each wiring macro is expanded once per entry of VoiceControls.inc, inside wireVoiceStrips. A
 * control is placed in its parent, reports its changes and mouse events to the editor, and is
 * recorded in voiceControls. It is then tied through getter, setter and reset lambdas to the
 * working copy named in its entry. handMidiMapToControls runs separately, walking the editor's
 * direct children and copying the MIDI map's note or controller assignment into each control of
 * every instrument strip found there.
 */
#include "editor/MainComponent.h"

// The ten voice strips: each strip and sub-strip added, each control added to
// its strip with the editor as its listener, then bound to its parameter of
// the strip's working copy. A control is bound only once it sits in its strip:
// the binding takes its working copy from there.

// Byte and bool accessors alike: a bool reads as 0 or 1, any non-zero byte
// sets it.
#define PELMORO_BIND(member, edited, Stem)                                                     \
    member.initInstrumentBindings ([this] { return static_cast<std::uint8_t> (edited.get##Stem()); }, \
                                   [this] (std::uint8_t value) { edited.set##Stem (value); },  \
                                   [this] { edited.reset##Stem(); });

// Appends the control as its parent's last child and lets the editor hear both its value changes
// and its own mouse events (false: not those of its children). It then records the control, its
// strip, its parent, its kind, its member name as text (#member), its caption, its index and its
// note in voiceControls.
#define PELMORO_ADD_CONTROL(member, voiceStrip, parent, kind, caption, index, note) \
    parent.addAndMakeVisible (member, -1);                                          \
    member.addListener (this);                                                      \
    member.addMouseListener (this, false);                                          \
    voiceControls.push_back ({ &member, &voiceStrip, &parent, kind, #member, caption, index, note });

void MainComponent::wireVoiceStrips()
{
    using Kind = VoiceControlInfo::Kind;
    // Emptied first so that the list holds only what this expansion adds; without it, wiring a
    // second time would record every control twice.
    voiceControls.clear();

// The strip itself is listened to for the mouse, and its init, save, undo and redo buttons and its
// variation box all report to the editor.
#define PELMORO_VOICE_STRIP(member, title, voice, edited, snapshot) \
    addAndMakeVisible (member, -1);                                 \
    member.addMouseListener (this, false);                          \
    for (auto* button : { &member.btnInit, &member.btnSave, &member.btnUndo, &member.btnRedo }) \
        button->addListener (this);                                 \
    member.variationBox.addListener (this);

// Each entry's childOfEditor decides whether a sub-strip sits directly in the editor or inside its
// voice strip.
#define PELMORO_SUB_STRIP(member, voiceStrip, title, childOfEditor) \
    member.setTitle (title);                                        \
    if (childOfEditor)                                              \
        addAndMakeVisible (member);                                 \
    else                                                            \
        voiceStrip.addAndMakeVisible (member);

// Knobs, jump knobs, enum knobs and toggles differ here only in the kind recorded; each is added
// with note -1 and then bound.
#define PELMORO_KNOB(member, voiceStrip, parent, caption, index, maximum, step, edited, Stem) \
    PELMORO_ADD_CONTROL (member, voiceStrip, parent, Kind::knob, caption, index, -1)           \
    PELMORO_BIND (member, edited, Stem)

#define PELMORO_JUMP_KNOB(member, voiceStrip, parent, caption, index, jumpList, edited, Stem) \
    PELMORO_ADD_CONTROL (member, voiceStrip, parent, Kind::knob, caption, index, -1)           \
    PELMORO_BIND (member, edited, Stem)

#define PELMORO_ENUM_KNOB(member, voiceStrip, parent, caption, names, index, edited, Stem) \
    PELMORO_ADD_CONTROL (member, voiceStrip, parent, Kind::enumKnob, caption, index, -1)     \
    PELMORO_BIND (member, edited, Stem)

// A wide enum knob is wired exactly as an enum knob.
#define PELMORO_WIDE_ENUM_KNOB PELMORO_ENUM_KNOB

#define PELMORO_TOGGLE(member, voiceStrip, parent, caption, index, edited, Stem) \
    PELMORO_ADD_CONTROL (member, voiceStrip, parent, Kind::toggle, caption, index, -1) \
    PELMORO_BIND (member, edited, Stem)

// Note buttons are recorded with index -1 and their note, and are never bound: no parameter of a
// working copy is tied to them.
#define PELMORO_NOTE_BUTTON(member, voiceStrip, parent, caption, note) \
    PELMORO_ADD_CONTROL (member, voiceStrip, parent, Kind::noteButton, caption, -1, note)

#include "editor/VoiceControls.inc"
}

#undef PELMORO_BIND
#undef PELMORO_ADD_CONTROL

// Only the editor's direct children that are instrument strips are searched, so a control that is
// not listed by such a strip gets no mapping.
void MainComponent::handMidiMapToControls()
{
    for (auto* child : getChildren())
    {
        auto* strip = dynamic_cast<InstrumentStripComponent*> (child);
        if (strip == nullptr)
            continue;

        for (auto* control : strip->getInstrParamControls())
        {
            if (auto* note = dynamic_cast<CustomNoteButton*> (control))
            {
                // A note button takes the note mapped to its device note and skips the controller
                // lookup.
                note->mappedNote = midiControl->getMappedNote (note->deviceNote);
                continue;
            }

            const auto voiceKey = control->getVoiceKey();
            const auto propertyKey = control->getPropertyKey();
            // Other controls are looked up by their voice and property keys; ccType keeps the
            // controller type as a plain int.
            control->mappedCC = midiControl->getMappedCC (voiceKey, propertyKey);
            control->ccType = static_cast<int> (midiControl->getCCType (voiceKey, propertyKey));
        }
    }
}
