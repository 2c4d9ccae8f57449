/*
 * Builds and tears down the editor. Members start in declaration order, and the body then sets up
 * the labels, voice strips, kit strip, icon buttons, MIDI map, size, a 100 ms timer and the kit
 * table. Destruction closes MIDI input first. Only then does it save the settings and write any
 * pending MIDI map.
 */
#include "editor/MainComponent.h"

#include "editor/JuceEditorUi.h"

namespace
{
juce::String exportFolder()
{
    // For example, a Documents folder at /home/u/Documents gives /home/u/Documents/Pelmoro.
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName() + "/" + "Pelmoro";
}
} // namespace

// documentsDir is declared before instrumentsDir and kitsDir, so both can build on it here.
MainComponent::MainComponent()
    : settingsFile(),
      documentsDir (exportFolder()),
      instrumentsDir (documentsDir + "/" + "instruments"),
      kitsDir (documentsDir + "/" + "kits"),
      dumpFileChooser (std::make_unique<juce::FileChooser> ("Select dump file", juce::File(), "*.syx", true, false, nullptr)),
      midiControl (std::make_unique<MidiControl>()),
      ui (std::make_unique<JuceEditorUi> (this))
{
    setLookAndFeel (&customLookAndFeel);
    // Runs after ui is built in the initialiser list, because a failure is told through ui.
    tellFailedSettingsSaves();

    const auto labelBackground = customLookAndFeel.getCurrentColourScheme()
                                     .getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);
    for (auto* label : { &midiStatusLabel, &versionLabel })
    {
        label->setColour (juce::Label::backgroundColourId, labelBackground);
        label->setFont (CustomLookAndFeel::getCustomFontVerdana());
        addAndMakeVisible (*label);
    }
    versionLabel.setJustificationType (juce::Justification::right);
    versionLabel.setText (juce::String ("Version ") + PELMORO_VERSION_STRING, juce::dontSendNotification);

    wireVoiceStrips();
    wireKitStrip();
    finishIconButtons();
    handMidiMapToControls();

    mappingTypeMenu.setLookAndFeel (&customLookAndFeel);
    mappingMenu.setLookAndFeel (&customLookAndFeel);

    setSize (designWidth, designHeight);
    startTimer (100);

    setUpKitTable();

    kitMenu.setLookAndFeel (&customLookAndFeel);
    variationMenu.setLookAndFeel (&customLookAndFeel);
}

MainComponent::~MainComponent()
{
    // No callback may run into what is taken down below.
    midiInput.reset();
    // Runs while ui still exists, so a failed last settings save can still be told.
    saveSettingsAtTheEnd();

    // What is still due (learned since the last update, or refused by the
    // disk before) reaches the map file, without waiting for a retry; with
    // the window gone, a failure is no longer told.
    writeLearnedMap (MidiMapWrite::evenWhileWaiting);
    midiMapRetry.stopWaiting();
    // Clears this component's reference to the member look-and-feel before the members are
    // destroyed.
    setLookAndFeel (nullptr);
}

void MainComponent::setUi (std::unique_ptr<EditorUi> newUi)
{
    // A null argument keeps the current ui, so getUi always has an object to return.
    if (newUi != nullptr)
        ui = std::move (newUi);
}

std::array<InstrumentStripComponent*, MainComponent::numVoices> MainComponent::voiceStrips()
{
    // The order matches kit-slot order, so index i pairs with userVariations[i].
    return { &kickStrip, &snareStrip, &tomLoStrip, &tomHiStrip, &hiHatStrip,
             &clapStrip, &rimshotStrip, &crashStrip, &rideStrip, &lfosStrip };
}

InstrumentStripComponent* MainComponent::findStripFor (const instruments::Instrument& instrument)
{
    // Returns the first strip whose voiceKey equals the instrument's node type, or null if none
    // does.
    for (auto* strip : voiceStrips())
        if (strip->voiceKey == instrument.nodeType)
            return strip;
    return nullptr;
}
