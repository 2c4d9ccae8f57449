#pragma once

// The editor: the main window's content and the one object that owns the
// library, the working copies of the ten voices, the settings, the MIDI
// devices, the outgoing queue and the MIDI map for the whole run.
//
// One class, defined over several files by concern:
//   MainComponent.cpp            construction and destruction
//   MainComponentVoiceStrips.cpp the ten voice strips and their 94 controls
//   MainComponentKitArea.cpp     kit strip and kit table
//   MainComponentLayout.cpp      icon buttons, layout and painting
//   MainComponentKits.cpp        kit and variation selection, storing, reverting
//   MainComponentStartup.cpp     start-up loading of the library
//   MainComponentSending.cpp     the outgoing queue and the messages it carries
//   MainComponentHandlers.cpp    mouse, control and text events
//   MainComponentMidiInput.cpp   incoming MIDI and MIDI learn
//   MainComponentMidiMap.cpp     saving the MIDI map, its retry and its quit question
//   MainComponentMenus.cpp       popup menus and copying kits and variations
//   MainComponentDump.cpp        the machine's dump import
//   MainComponentKitFiles.cpp    kit files, instrument files, the patch-name export
//   MainComponentHelp.cpp        help mode
//   MainComponentSettings.cpp    the settings file and the MIDI devices
//
// Members are public: the program's own parts and the tests reach them
// directly, as the editor has no accessors of its own.

#include "controls/CustomButton.h"
#include "controls/CustomEnumSlider.h"
#include "controls/CustomLookAndFeel.h"
#include "controls/CustomNoteButton.h"
#include "controls/CustomSlider.h"
#include "controls/CustomTextEditor.h"
#include "controls/CustomToggleButton.h"
#include "controls/InstrumentStripComponent.h"
#include "controls/StripButton.h"
#include "controls/StripComponent.h"
#include "editor/EditorUi.h"
#include "editor/KitTable.h"
#include "editor/SettingsFile.h"
#include "midi/MidiControl.h"
#include "midi/MidiInputRouter.h"
#include "midi/MidiPorts.h"
#include "midi/OutgoingQueue.h"
#include "model/DataModel.h"
#include "model/Instruments.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class MainComponent : public juce::Component,
                      public juce::Slider::Listener,
                      public juce::Button::Listener,
                      public juce::ComboBox::Listener,
                      public juce::TextEditor::Listener,
                      public juce::Timer,
                      public juce::MidiInputCallback,
                      public juce::AsyncUpdater
{
public:
    static constexpr int designWidth = 1440;
    static constexpr int designHeight = 1075;
    static constexpr int numVoices = DataModel::numVoices;

    using ValueNames = std::map<int, juce::String>;

    enum class ExportOthersType
    {
        proToolsMidnam
    };

    // Re-applies the zoom and the MIDI settings when the settings dialog
    // ends with "OK" (result 0).
    class DialogCallback : public juce::ModalComponentManager::Callback
    {
    public:
        explicit DialogCallback (MainComponent* ownerToUse) : owner (ownerToUse) {}
        ~DialogCallback() override = default;
        void modalStateFinished (int returnValue) override;

        juce::Component::SafePointer<MainComponent> owner;
    };

    MainComponent();
    ~MainComponent() override;

    //==============================================================================
    // Framework overrides.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void timerCallback() override;
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void handleAsyncUpdate() override;

    //==============================================================================
    // Kit and variation selection, storing and reverting.
    bool checkInstrumentsDirty();
    void updateInstrumentStrip (instruments::Instrument* variation, bool send);
    // Writes the library; false (after telling the user) when nothing was written.
    bool saveToFile();
    void saveInstrument (InstrumentStripComponent& strip, bool write);
    void undoKit();
    void setKit (kits::Kit* kit);
    void initInstrument (instruments::Instrument* edited);

    // The window's close button: asks about pending changes, stores or
    // reverts them, writes the MIDI map (asking before quitting without it
    // when the disk refuses it), lets the queue reach the machine, then
    // calls quit. Cancel on either question leaves everything as it was.
    void askToQuit (std::function<void()> quit);

    // Menus and copying.
    void showPopupMenuKit();
    void showPopupMenuInstr (InstrumentStripComponent* strip);
    void copyCurrentKitTo (int kitIndex);
    void copyCurrentInstrTo (instruments::Instrument* source, instruments::Instrument* target);
    // What a chosen menu item does; 0 (dismissed) and unknown ids do nothing.
    void kitMenuItemChosen (int itemId);
    void variationMenuItemChosen (InstrumentStripComponent* strip, int itemId);

    // File exchange. The choosers' results go to the read/write operations,
    // which return true when they did their job and otherwise have told the
    // user why and changed nothing.
    // Asks before overwriting the library only while something is pending
    // (the first-run path); confirmDumpImport always asks (the kit menu).
    void importDump();
    void confirmDumpImport();
    void importKit();
    void exportKit();
    void importInstrument (instruments::Instrument* edited);
    void exportInstrument (instruments::Instrument* edited);
    void exportOthers (ExportOthersType type);
    bool readDumpFile (const juce::File&);
    bool writeKitFile (const juce::File&);
    bool readKitFile (const juce::File&);
    bool writeInstrumentFile (instruments::Instrument&, const juce::File&);
    bool readInstrumentFile (instruments::Instrument&, const juce::File&);
    bool writeMidnamFile (const juce::File&);

    void enableHelpTooltips (bool on);

    // A press on a control of a voice strip in learn mode: the left button
    // makes it the learn target, the right one opens its mapping menu.
    void pressInLearnMode (InstrumentParamControl& control, bool rightButton);

    void tlbKits_selectedRowChanged (int row);
    void tlbmKits_rightMouseButtonClicked();

    // Start-up and settings.
    void loadFromFile();
    void loadSettings();

    // Sending.
    void sendKit (bool store);
    // Where a parameter message goes in sysExQueue: behind everything, or in
    // the place of the message still waiting at the same address (appended
    // where OutgoingQueue::replaceAtAddress finds none it may take); all
    // else stays queued either way.
    enum class Queueing
    {
        append,
        replaceSameAddress
    };
    // Queues the parameter message of a voice control as it stands on screen.
    void sysExSendLowerRamData (juce::Component* control, Queueing queueing);
    // The same, keepQueue true for Queueing::append and false for
    // Queueing::replaceSameAddress.
    void sysExSendLowerRamData (juce::Component* control, bool keepQueue);

    static void loadInstrData (juce::ValueTree& instrumentsNode, const juce::Identifier& groupName,
                               instruments::VariationList& variations);

    //==============================================================================
    // Seams: every box, question, chooser, menu and folder goes through ui.
    void setUi (std::unique_ptr<EditorUi> newUi);
    EditorUi& getUi() { return *ui; }

    // Pointer input without a mouse event: the bodies of mouseDown and
    // mouseDoubleClick.
    void handlePress (juce::Component* target, juce::ModifierKeys mods);
    void handleDoubleClick (juce::Component* target);

    // The hi-hat routing drawn between the hi-hat strip and its sub-strips,
    // in editor coordinates at design size, for a Source value 0 to 2.
    static juce::Path makeHiHatRoutingPath (int source);
    // The part of the editor where the routing changes with the hi-hat
    // Source value, and its repaint after such a change.
    juce::Rectangle<int> getHiHatRoutingArea() const;
    void repaintHiHatRouting();

    // MIDI-learn mode on or off: the flag the MIDI input reads, and the
    // badges of every voice strip's controls.
    void setMidiLearnMode (bool on);

    // The settings dialog and the About box (defined with the application).
    void openSettingsDialog();
    void openAboutBox();

    // Sends at once under midiLock; nothing without an output.
    void sendNow (const juce::MidiMessage& message);

    //==============================================================================
    // Members, in construction order.
    CustomLookAndFeel customLookAndFeel;
    const std::uint8_t maxVariationNumber = 255;

    // The library: user and factory variations (one list per voice, in
    // kit-slot order), the kits and the data file with its tree.
    DataModel dataModel;
    juce::File& dataFile = dataModel.dataFile;
    juce::ValueTree& dataTree = dataModel.dataTree;
    std::array<instruments::VariationList, numVoices>& userVariations = dataModel.userVariations;
    std::array<instruments::VariationList, numVoices>& romVariations = dataModel.romVariations;
    std::vector<std::unique_ptr<kits::Kit>>& kitList = dataModel.kitList;
    kits::Kit* currentKit = nullptr;

    // Per voice, the working copy the strip's controls are bound to and the
    // copy Undo sets aside.
    instruments::Kick kickEdited, kickSnapshot;
    instruments::Snare snareEdited, snareSnapshot;
    instruments::TomLo tomLoEdited, tomLoSnapshot;
    instruments::TomHi tomHiEdited, tomHiSnapshot;
    instruments::HiHat hiHatEdited, hiHatSnapshot;
    instruments::Clap clapEdited, clapSnapshot;
    instruments::Rimshot rimshotEdited, rimshotSnapshot;
    instruments::Crash crashEdited, crashSnapshot;
    instruments::Ride rideEdited, rideSnapshot;
    instruments::LFOs lfosEdited, lfosSnapshot;

    InstrumentParamControl* midiLearnTarget = nullptr;
    bool midiLearnEnabled = false;

    juce::ShapeButton btnMidiLearn { "btnMidiLearn", juce::Colours::grey, constants::dadMediumGrey, constants::dadMediumGrey };
    juce::ShapeButton btnSettings { "btnSettings", juce::Colours::grey, constants::dadMediumGrey, constants::dadMediumGrey };
    juce::Component::SafePointer<juce::DialogWindow> settingsDialog;
    juce::Component::SafePointer<juce::DialogWindow> aboutDialog;
    juce::ShapeButton btnAbout { "btnAbout", juce::Colours::grey, constants::dadMediumGrey, constants::dadMediumGrey };
    juce::ShapeButton btnHelp { "btnHelp", juce::Colours::grey, constants::dadMediumGrey, constants::dadMediumGrey };
    juce::Label midiStatusLabel;
    juce::Label versionLabel;

    SettingsFile settingsFile;
    juce::TooltipWindow tooltipWindow { this, 100 };

    std::unique_ptr<MidiOutputPort> midiOutput;
    std::unique_ptr<MidiInputPort> midiInput;
    juce::MidiMessage lastMidiMessage;
    MidiInputRouter midiInputRouter; // under midiLock, like lastMidiMessage
    bool midiMapUnwritten = false;   // under midiLock: changed, not yet written to the map file
    juce::CriticalSection midiLock;
    static constexpr int saveBlinkTicks = 8;
    int saveBlinkCounter = 0;
    bool saveBlinkActive = false;
    InstrumentStripComponent* selectedStrip = nullptr;

    juce::PopupMenu kitMenu;
    juce::PopupMenu variationMenu;
    juce::PopupMenu mappingMenu;
    juce::PopupMenu mappingTypeMenu;

    deviceMessages::OutgoingQueue sysExQueue;

    // Value names of the value-name knobs.
    const ValueNames pitchScaleNames { { 0, "Lin" }, { 1, "Sem" } };
    const ValueNames sampleSetNames { { 0, "909" }, { 1, "808" }, { 2, "CR7" }, { 3, "DAD" } };
    const ValueNames offOnNames { { 0, "OFF" }, { 1, "ON" } };
    const ValueNames hiHatSourceNames { { 0, "Normal" }, { 1, "Filter" }, { 2, "Noise" } };
    const ValueNames lfoWaveformNames { { 0, "Saw Up" }, { 1, "Saw Down" }, { 2, "Triangular" }, { 3, "Rectangle" } };
    const ValueNames lfo1DestinationNames { { 0, "Kick Pitch" }, { 1, "Snare Tune" }, { 2, "LoTom Tune" },
                                           { 3, "HiTom Tune" }, { 4, "HiHat Tune" }, { 5, "HPF Cutoff" },
                                           { 6, "Clap Tune" }, { 7, "Rim Tune" }, { 8, "Crash Tune" },
                                           { 9, "Ride Tune" } };
    const ValueNames lfo2DestinationNames { { 0, "Kick Pitch" }, { 1, "Snare Tune" }, { 2, "LoTom Tune" },
                                           { 3, "HiTom Tune" } };

    // The voice strips, their sub-strips and their controls (VoiceControls.inc).
#define PELMORO_VOICE_STRIP(member, title, voice, edited, snapshot) \
    InstrumentStripComponent member { title, &userVariations[voice], &edited, &snapshot };
#define PELMORO_SUB_STRIP(member, voiceStrip, title, childOfEditor) StripComponent member { &voiceStrip };
#define PELMORO_KNOB(member, voiceStrip, parent, caption, index, maximum, step, edited, Stem) \
    CustomSlider member { caption, index, maximum, step, 0.0 };
#define PELMORO_JUMP_KNOB(member, voiceStrip, parent, caption, index, jumpList, edited, Stem) \
    CustomSlider member { caption, index, jumpList };
#define PELMORO_ENUM_KNOB(member, voiceStrip, parent, caption, names, index, edited, Stem) \
    CustomEnumSlider member { caption, names, index };
#define PELMORO_WIDE_ENUM_KNOB(member, voiceStrip, parent, caption, names, index, edited, Stem) \
    CustomEnumSlider member { caption, names, index, 0 };
#define PELMORO_TOGGLE(member, voiceStrip, parent, caption, index, edited, Stem) \
    CustomToggleButton member { caption, true, index };
#define PELMORO_NOTE_BUTTON(member, voiceStrip, parent, caption, note) CustomNoteButton member { caption, note };
#include "editor/VoiceControls.inc"

    // Kit area.
    const ValueNames kitBankNames { { 0, "0" }, { 1, "1" }, { 2, "2" }, { 3, "ROM" } };
    StripComponent kitStrip;
    CustomEnumSlider kitBankSlider { "Bank", kitBankNames, 0 };
    CustomSlider kitNoSlider { "Kit No.", 0 };
    CustomTextEditor kitNameEditor;
    CustomButton kitSaveButton { "Save" };
    StripButton btnKitUndo { "btnKitUndo" };
    CustomTableListBoxModel tlbmKits;
    CustomTableListBox tlbKits { "tlbKits", &tlbmKits };

    // Export folders, composed here and created only when used.
    const juce::String documentsDir;
    const juce::String instrumentsDir;
    const juce::String kitsDir;

    std::unique_ptr<juce::FileChooser> dumpFileChooser;
    std::unique_ptr<juce::FileChooser> instrumentFileChooser;
    std::unique_ptr<juce::FileChooser> kitFileChooser;
    std::unique_ptr<juce::FileChooser> midnamFileChooser;

    std::unique_ptr<MidiControl> midiControl;

    std::unique_ptr<EditorUi> ui;

    // After a failed map write, the next automatic one waits at least
    // waitMs; then the timer tries again by itself, also when no MIDI comes
    // in. Message thread. Tests end a wait at once with retryNow.
    class MidiMapRetry : private juce::Timer
    {
    public:
        static constexpr int waitMs = 2000;

        explicit MidiMapRetry (MainComponent& ownerToUse) : owner (ownerToUse) {}

        void startWaiting();
        bool isWaiting() const { return isTimerRunning(); }
        void stopWaiting() { stopTimer(); }
        // What the end of the wait does: the write, told as any automatic one.
        void retryNow();

    private:
        void timerCallback() override;

        MainComponent& owner;
        double waitStartMs = 0.0;
    };
    MidiMapRetry midiMapRetry { *this };

    //==============================================================================
    // Walking the voices.
    // The ten voice strips in kit-slot order.
    std::array<InstrumentStripComponent*, numVoices> voiceStrips();
    // The voice strip whose working copy has the node type of the given
    // instrument, or null.
    InstrumentStripComponent* findStripFor (const instruments::Instrument& instrument);

    // One row of the control table: what VoiceControls.inc says of a control.
    struct VoiceControlInfo
    {
        enum class Kind { knob, enumKnob, toggle, noteButton };

        juce::Component* component = nullptr;
        InstrumentStripComponent* voiceStrip = nullptr;
        juce::Component* parent = nullptr; // the voice strip or a sub-strip
        Kind kind = Kind::knob;
        const char* memberName = "";
        juce::String caption;
        int paramIndex = -1;  // -1 for note buttons
        int deviceNote = -1;  // note buttons only
    };

    // The 94 controls in member order.
    const std::vector<VoiceControlInfo>& getVoiceControls() const { return voiceControls; }

private:
    // After anything that may change what is pending: the strip's pending
    // flag and its Save/Undo buttons; the kit strip's Undo, Save lamp and blink.
    void refreshStrip (InstrumentStripComponent& strip);
    void refreshKit();
    // The kit Save lamp from the kit's pending state and the blink's phase.
    void showSaveLamp();

    // updateInstrumentStrip without its closing kit refresh.
    void loadIntoStrip (instruments::Instrument* variation, bool send);

    // A voice strip's bound parameter controls (sub-strips included) in
    // parameter-index order, gathered once: loading a kit walks them often.
    const std::vector<InstrumentParamControl*>& paramControlsOf (const InstrumentStripComponent& strip);
    bool hasDirtyControl (const InstrumentStripComponent& strip);
    std::array<std::vector<InstrumentParamControl*>, numVoices> paramControlsBySlot;

    // Kit selection and the pending-changes questions.
    // Makes a kit current and shows it, asking nothing.
    void switchToKit (kits::Kit* kit);
    void askAboutPendingKit (kits::Kit* requested);
    // Settles what is pending as a "Save?" question was answered: store true
    // ("Yes") stores it (and writes the file), false ("No") reverts it.
    // False when a store's write failed: everything is pending again, as it
    // was before the answer, and what the answer led on to must not happen.
    bool settlePendingAsAnswered (bool store);

    // Runs a store of the given strips (and the current kit) that counts only
    // once written: when its write of the data file fails, the stored nodes
    // get their values back and the strips and the kit are pending again.
    // Returns whether it was written.
    bool storeOnlyIfWritten (const std::vector<InstrumentStripComponent*>& strips, const std::function<void()>& store);

    // Set by saveToFile: whether its last write failed.
    bool lastWriteFailed = false;
    void selectKitRow (const kits::Kit& kit);

    // A failed settings save is told through ui (once, see SettingsFile);
    // the last save runs while ui is still there.
    void tellFailedSettingsSaves();
    void saveSettingsAtTheEnd();

    // Whether a map write waits out the pause after a failed one (every
    // automatic write), or is made at once (quitting, the end of the program).
    enum class MidiMapWrite
    {
        unlessWaiting,
        evenWhileWaiting
    };

    // Writes the map file when learning or the mapping menu changed the map
    // since the last write that worked: takes the document under midiLock
    // and writes it without the lock. A failure starts midiMapRetry; a write
    // that works stops it. Message thread; returns the write's result,
    // nothing when no write was due or it waits.
    std::optional<atomicFile::Result> writeLearnedMap (MidiMapWrite when = MidiMapWrite::unlessWaiting);

    // Tells the user of a failed map write, once until a write works again.
    void tellIfMidiMapNotSaved (const std::optional<atomicFile::Result>& written);
    bool midiMapFailureTold = false; // message thread

    // The last step of quitting: writes what is due of the map and calls
    // quit, or, when the disk refuses it, asks first whether to quit anyway.
    void quitUnlessMidiMapRefused (std::function<void()> quit);

    // Where the queued message takes the control's own value from: the
    // control as shown, or the working copy (a reset, whose value may lie
    // off the control's grid).
    enum class ControlValue
    {
        asShown,
        fromWorkingCopy
    };
    // sysExSendLowerRamData, with the control's own value taken as asked.
    void queueParameterMessage (juce::Component* control, Queueing queueing, ControlValue controlValue);

    // After a voice knob's value went into the working copy: the kick pitch
    // follows its scale, the hi-hat routing is redrawn, the strips refresh.
    void followKnobEdit (CustomSlider& knob);

    // The row of one of the 83 parameter controls, or null for any other
    // component (note buttons included).
    const VoiceControlInfo* findParameterControl (const juce::Component* control) const;

    // Set while quitting waits for the queue to reach the machine; the timer
    // calls it once the queue is empty or the ticks have run out.
    std::function<void()> quitWhenSent;
    int quitTicksLeft = 0;

    void wireVoiceStrips();
    void handMidiMapToControls();
    void finishIconButtons();
    int measureVersionText() const;
    void wireKitStrip();
    void setUpKitTable();

    std::vector<VoiceControlInfo> voiceControls;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
