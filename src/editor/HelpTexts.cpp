/*
 * Holds the help mode's texts as one fixed table of C strings and hands it out by reference. Each
 * entry ties a MainComponent control's member name to the parameter's title and explanation.
 * makeHelpTooltip joins one entry's title and explanation into the rich-text string a tooltip
 * shows. The table's order is the order the help mode walks the controls, so entries are grouped
 * per voice, then the two LFOs.
 */
#include "editor/HelpTexts.h"

// Written for people at the machine: what each parameter does to the sound.
// The texts are plain ASCII; value names stand in bold at the start of
// their own lines.

namespace
{
// The initialiser holds exactly 83 entries: kick 11, snare 7, each tom 4, hi hat 15, clap, rim,
// crash and ride 8 each, and the LFOs 10. A std::array with too many initialisers fails to
// compile. One with too few would leave trailing entries with null pointers, so numHelpTexts and
// this list must change together. Each `control` string must spell the MainComponent member
// exactly, or the text is matched to no control. Inside an explanation a single newline starts a
// new line and a double newline leaves a blank line. A value name stands as "<b>NAME</b> -
// meaning" at the start of its line. LFO 2's destination text lists four targets against LFO 1's
// ten.
const std::array<HelpText, numHelpTexts> helpTexts { {
    // Kick
    { "kickTuneSlider", "Kick Tune",
      "Sets the basic pitch of the kick drum oscillator.\n\n"
      "Low values give a deep, boomy kick, high values a short and punchy one." },
    { "kickPitchScaleSlider", "Kick Pitch Scale",
      "Selects how the pitch parameter is scaled.\n\n"
      "<b>Lin</b> - The pitch parameter moves in fine, linear steps.\n"
      "<b>Sem</b> - The pitch parameter moves in semitone steps, so the kick can be tuned to the key of a song." },
    { "kickPitchSlider", "Kick Pitch",
      "Sets the amount of the pitch envelope, which bends the kick drum oscillator down from a higher starting pitch.\n\n"
      "With higher values the kick starts with a stronger pitch sweep. The steps follow the Pitch Scale setting." },
    { "kickDecaySlider", "Kick Decay",
      "Controls the kick drum's decay time." },
    { "kickHarmonicsSlider", "Kick Harmonics",
      "Adds overtones to the kick drum oscillator.\n\n"
      "At zero the kick is a pure sine tone; turning it up shapes the waveform and gives the kick more bite and presence." },
    { "kickPulseSlider", "Kick Pulse",
      "Sets the level of the short click pulse at the start of the kick drum.\n\n"
      "The pulse helps a kick cut through a dense mix." },
    { "kickNoiseSlider", "Kick Noise",
      "Sets the level of the noise burst that is mixed into the attack of the kick drum." },
    { "kickAttackSlider", "Kick Attack",
      "Controls how sharply the kick drum starts.\n\n"
      "High values give a hard, clicking attack, low values a softer onset." },
    { "kickEqSlider", "Kick EQ",
      "Selects one of eight equaliser curves for the kick drum.\n\n"
      "Higher settings lift the low end and take away some of the upper frequencies." },
    { "kickVelocityButton", "Kick Velocity",
      "This parameter determines whether or not the kick drum volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> - The kick drum volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The kick drum will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "kickLevelSlider", "Kick Level",
      "Sets the volume level of the kick drum." },

    // Snare
    { "snareTuneSlider", "Snare Tune",
      "Sets the pitch of the two oscillators that make up the body of the snare drum." },
    { "snareSnappySlider", "Snare Snappy",
      "Sets the level of the noise part of the snare drum, the sound of the snare wires.\n\n"
      "Low values give a tom-like snare, high values a bright and rattling one." },
    { "snareDecaySlider", "Snare Decay",
      "Controls the snare drum's decay time." },
    { "snareDetuneSlider", "Snare Detune",
      "Detunes the two body oscillators of the snare drum against each other.\n\n"
      "Small values give a clean tone, larger values a wider, more metallic body." },
    { "snareNoiseTuneSlider", "Snare Noise Tune",
      "Sets the colour of the snare noise.\n\n"
      "Low values give a dark, hissing noise, high values a bright one." },
    { "snareVelocityButton", "Snare Velocity",
      "This parameter determines wether or not the snare drum volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> -  The snare drum volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The snare drum will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "snareLevelSlider", "Snare Level",
      "Sets the volume level of the snare drum." },

    // Lo Tom
    { "tomLoTuneSlider", "Lo Tom Tune",
      "Sets the pitch of the low tom." },
    { "tomLoDecaySlider", "Lo Tom Decay",
      "Controls the low tom's decay time." },
    { "tomLoVelocityButton", "Lo Tom Velocity",
      "This parameter determines whether or not the low tom volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> - The low tom volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The low tom will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "tomLoLevelSlider", "Lo Tom Level",
      "Sets the volume level of the low tom." },

    // Hi Tom
    { "tomHiTuneSlider", "Hi Tom Tune",
      "Sets the pitch of the high tom." },
    { "tomHiDecaySlider", "Hi Tom Decay",
      "Controls the high tom's decay time." },
    { "tomHiVelocityButton", "Hi Tom Velocity",
      "This parameter determines whether or not the high tom volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> - The high tom volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The high tom will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "tomHiLevelSlider", "Hi Tom Level",
      "Sets the volume level of the high tom." },

    // Hi Hat
    { "hiHatTuneSlider", "Hi Hat Tune",
      "Sets the playback pitch of the hihat sample.\n\n"
      "It affects the closed, the pedal and the open hihat alike." },
    { "hiHatChAttackSlider", "Closed Hi Hat Attack",
      "Sets the attack time of the closed hihat VCA envelope, the time the closed hihat takes to reach its full level." },
    { "hiHatChPeaktimeSlider", "Closed Hi Hat Peak Time",
      "Sets how long the closed hihat stays at its full level before it starts to decay." },
    { "hiHatChDecaySlider", "Closed Hi Hat Decay",
      "Controls the closed hihat's decay time." },
    { "hiHatOhAttackSlider", "Open Hi Hat Attack",
      "Sets the attack time of the open hihat VCA envelope, the time the open hihat takes to reach its full level." },
    { "hiHatOhPeaktimeSlider", "Open Hi Hat Peak Time",
      "Sets how long the open hihat stays at its full level before it starts to decay." },
    { "hiHatOhDecaySlider", "Open Hi Hat Decay",
      "Controls the open hihat's decay time.\n\n"
      "A closed or pedal hihat played while the open hihat rings cuts it short." },
    { "hiHatSampleSlider", "Hi Hat Sample",
      "Here you can select one of four hihat samples:\n"
      "<b>909</b> - 909 Hihat\n"
      "<b>808</b> - 808 Analog Hihat\n"
      "<b>CR7</b> - Compact Rhythm Hihat\n"
      "<b>DAD</b> - Acoustic Hihat\n\n"
      "The sample is only heard when the source parameter is set to NOR or FIL." },
    { "hiHatReverseSlider", "Hi Hat Reverse",
      "Plays the hihat sample backwards.\n\n"
      "<b>ON</b> - The sample is played from its end to its start.\n"
      "<b>OFF</b> - The sample is played normally." },
    { "hiHatSourceSlider", "Hi Hat Source",
      "The source parameter determines which audio signal is passed through the hihat VCA envelopes.\n\n"
      "<b>NOR</b> - The hihat samples are routed directly to the VCA, bypassing the filter.\n\n"
      "<b>FIL</b> - The hihat sample is routed to the filter and then to the VCA.\n\n"
      "<b>NOI</b> - Instead of samples, analog noise is routed to the filter and then to the VCA." },
    { "hiHatFilterHPCutoffSlider", "Hi Hat High Pass Filter Cutoff",
      "Sets the cutoff frequency of the hihat high pass filter, which removes the frequencies below it.\n\n"
      "The filter is only in the signal path when the source parameter is set to FIL or NOI." },
    { "hiHatFilterLPCutoffSlider", "Hi Hat Low Pass Filter Cutoff",
      "Sets the cutoff frequency of the hihat low pass filter, which removes the frequencies above it.\n\n"
      "The filter is only in the signal path when the source parameter is set to FIL or NOI." },
    { "hiHatFilterResonanceSlider", "Hi Hat Low Pass Filter Resonance",
      "Sets the resonance of the hihat low pass filter.\n\n"
      "Higher values emphasise the frequencies around the cutoff and give the hihat a ringing, tonal character." },
    { "hiHatVelocityButton", "Hi Hat Velocity",
      "This parameter determines whether or not the hihat volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> - The hihat volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The hihat will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "hiHatLevelSlider", "Hi Hat Level",
      "Sets the volume level of the closed, the pedal and the open hihat." },

    // Clap
    { "clapTuneSlider", "Clap Tune",
      "Sets the playback pitch of the clap sample." },
    { "clapAttackSlider", "Clap Attack",
      "Sets the attack time of the clap VCA envelope, the time the clap takes to reach its full level." },
    { "clapPeaktimeSlider", "Clap Peak Time",
      "Sets how long the clap stays at its full level before it starts to decay." },
    { "clapDecaySlider", "Clap Decay",
      "Controls the clap's decay time." },
    { "clapSampleSlider", "Clap Sample",
      "Here you can select one of four samples:\n"
      "<b>909</b> - 909 Analog Clap\n"
      "<b>808</b> - 808 Analog Clap\n"
      "<b>CR7</b> - Metallic Cymbal\n"
      "<b>DAD</b> - Handclap" },
    { "clapReverseSlider", "Clap Reverse",
      "Plays the clap sample backwards.\n\n"
      "<b>ON</b> - The sample is played from its end to its start.\n"
      "<b>OFF</b> - The sample is played normally." },
    { "clapVelocityButton", "Clap Velocity",
      "This parameter determines whether or not the clap volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> - The clap volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The clap will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "clapLevelSlider", "Clap Level",
      "Sets the volume level of the clap." },

    // Rimshot
    { "rimshotTuneSlider", "Rim Tune",
      "Sets the playback pitch of the rimshot sample." },
    { "rimshotAttackSlider", "Rim Attack",
      "Sets the attack time of the rimshot VCA envelope, the time the rimshot takes to reach its full level." },
    { "rimshotPeaktimeSlider", "Rim Peak Time",
      "Sets how long the rimshot stays at its full level before it starts to decay." },
    { "rimshotDecaySlider", "Rim Decay",
      "Controls the rimshot's decay time." },
    { "rimshotSampleSlider", "Rim Sample",
      "Here you can select one of four samples:\n"
      "<b>909</b> - 909 Rimshot\n"
      "<b>808</b> - 808 Analog Rimshot\n"
      "<b>CR7</b> - Claves\n"
      "<b>DAD</b> - Acoustic Rimshot" },
    { "rimshotReverseSlider", "Rim Reverse",
      "Plays the rimshot sample backwards.\n\n"
      "<b>ON</b> - The sample is played from its end to its start.\n"
      "<b>OFF</b> - The sample is played normally." },
    { "rimshotVelocityButton", "Rim Velocity",
      "This parameter determines whether or not the rimshot volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> - The rimshot volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The rimshot will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "rimshotLevelSlider", "Rim Level",
      "Sets the volume level of the rimshot." },

    // Crash
    { "crashTuneSlider", "Crash Tune",
      "Sets the playback pitch of the crash cymbal sample." },
    { "crashAttackSlider", "Crash Attack",
      "Sets the attack time of the crash cymbal VCA envelope, the time the crash takes to reach its full level." },
    { "crashPeaktimeSlider", "Crash Peak Time",
      "Sets how long the crash cymbal stays at its full level before it starts to decay." },
    { "crashDecaySlider", "Crash Decay",
      "Controls the crash cymbal's decay time." },
    { "crashSampleSlider", "Crash Sample",
      "Here you can select one of four samples:\n"
      "<b>909</b> - 909 Crash Cymbal\n"
      "<b>808</b> - 808 Analog Cymbal\n"
      "<b>CR7</b> - Compact Rhythm Cymbal\n"
      "<b>DAD</b> - Acoustic Crash Cymbal" },
    { "crashReverseSlider", "Crash Reverse",
      "Plays the crash cymbal sample backwards.\n\n"
      "<b>ON</b> - The sample is played from its end to its start, for a swelling cymbal.\n"
      "<b>OFF</b> - The sample is played normally." },
    { "crashVelocityButton", "Crash Velocity",
      "This parameter determines whether or not the crash cymbal volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> - The crash cymbal volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The crash cymbal will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "crashLevelSlider", "Crash Level",
      "Sets the volume level of the crash cymbal." },

    // Ride
    { "rideTuneSlider", "Ride Tune",
      "Sets the playback pitch of the ride cymbal sample." },
    { "rideAttackSlider", "Ride Attack",
      "Sets the attack time of the ride cymbal VCA envelope, the time the ride takes to reach its full level." },
    { "ridePeaktimeSlider", "Ride Peak Time",
      "Sets how long the ride cymbal stays at its full level before it starts to decay." },
    { "rideDecaySlider", "Ride Decay",
      "Controls the ride cymbal's decay time." },
    { "rideSampleSlider", "Ride Sample",
      "Here you can select one of four samples:\n"
      "<b>909</b> - 909 Ride Cymbal\n"
      "<b>808</b> - 808 Analog Cowbell\n"
      "<b>CR7</b> - Compact Rhythm Bell\n"
      "<b>DAD</b> - Acoustic Ride Cymbal" },
    { "rideReverseSlider", "Ride Reverse",
      "Plays the ride cymbal sample backwards.\n\n"
      "<b>ON</b> - The sample is played from its end to its start.\n"
      "<b>OFF</b> - The sample is played normally." },
    { "rideVelocityButton", "Ride Velocity",
      "This parameter determines whether or not the ride cymbal volume level will be affected by incoming Midi note-on velocity messages.\n\n"
      "<b>ON</b> - The ride cymbal volume level will be affected by Midi note-on velocity messages.\n\n"
      "<b>OFF</b> - The ride cymbal will always play at the volume level set in the level parameter. Incoming Midi velocity messages are ignored." },
    { "rideLevelSlider", "Ride Level",
      "Sets the volume level of the ride cymbal." },

    // LFOs
    { "lfo1WaveformSlider", "LFO 1 Waveform",
      "Here you can select the waveform of LFO 1:\n"
      "<b>Saw Up</b> - Rising sawtooth\n"
      "<b>Saw Down</b> - Falling sawtooth\n"
      "<b>Triangular</b> - Triangle, rising and falling evenly\n"
      "<b>Rectangle</b> - Square wave, switching between two values" },
    { "lfo1DestinationSlider", "LFO 1 Destination",
      "Here you can set which sound parameter will be modulated by LFO 1.\n"
      "The following modulation targets are possible:\n"
      "<b>BDt</b> - Kick Pitch\n"
      "<b>SDt</b> - Snare Tune\n"
      "<b>LTt</b> - Lo Tom Tune\n"
      "<b>HTt</b> - Hi Tom Tune\n"
      "<b>HHt</b> - Hi Hat Tune\n"
      "<b>HPF</b> - Hi Hat High Pass Filter Cutoff\n"
      "<b>CPt</b> - Clap Tune\n"
      "<b>RSt</b> - Rim Tune\n"
      "<b>CRt</b> - Crash Tune\n"
      "<b>RDt</b> - Ride Tune" },
    { "lfo1IntensitySlider", "LFO 1 Intensity",
      "Sets how strongly LFO 1 modulates its destination.\n\n"
      "At zero the LFO has no effect." },
    { "lfo1RateSlider", "LFO 1 Rate",
      "Sets the speed of LFO 1.\n\n"
      "With sync switched on, the rate selects a note value of the Midi clock tempo." },
    { "lfo1SyncSlider", "LFO 1 Sync",
      "This parameter determines whether LFO 1 runs freely or follows incoming Midi clock.\n\n"
      "<b>ON</b> - The LFO rate is synchronised to the tempo of incoming Midi clock.\n\n"
      "<b>OFF</b> - The LFO runs freely at the speed set by the rate parameter." },
    { "lfo2WaveformSlider", "LFO 2 Waveform",
      "Here you can select the waveform of LFO 2:\n"
      "<b>Saw Up</b> - Rising sawtooth\n"
      "<b>Saw Down</b> - Falling sawtooth\n"
      "<b>Triangular</b> - Triangle, rising and falling evenly\n"
      "<b>Rectangle</b> - Square wave, switching between two values" },
    { "lfo2DestinationSlider", "LFO 2 Destination",
      "Here you can set which sound parameter will be modulated by LFO 2.\n"
      "The following modulation targets are possible:\n"
      "<b>BDt</b> - Kick Pitch\n"
      "<b>SDt</b> - Snare Tune\n"
      "<b>LTt</b> - Lo Tom Tune\n"
      "<b>HTt</b> - Hi Tom Tune" },
    { "lfo2IntensitySlider", "LFO 2 Intensity",
      "Sets how strongly LFO 2 modulates its destination.\n\n"
      "At zero the LFO has no effect." },
    { "lfo2RateSlider", "LFO 2 Rate",
      "Sets the speed of LFO 2.\n\n"
      "With sync switched on, the rate selects a note value of the Midi clock tempo." },
    { "lfo2SyncSlider", "LFO 2 Sync",
      "This parameter determines whether LFO 2 runs freely or follows incoming Midi clock.\n\n"
      "<b>ON</b> - The LFO rate is synchronised to the tempo of incoming Midi clock.\n\n"
      "<b>OFF</b> - The LFO runs freely at the speed set by the rate parameter." },
} };
} // namespace

// Returns a reference to the one static table, so callers read the entries in place and the
// pointers stay valid for the whole run of the program.
const std::array<HelpText, numHelpTexts>& getHelpTexts()
{
    return helpTexts;
}

juce::String makeHelpTooltip (const HelpText& help)
{
    // For example, the "kickDecaySlider" entry gives "<b>Kick Decay</b>\n\nControls the kick
    // drum's decay time." Both parts go through juce::String's const char* constructor, which
    // expects ASCII text, as every text here is. Bold runs inside the explanation pass through
    // unchanged.
    return "<b>" + juce::String (help.title) + "</b>\n\n" + juce::String (help.explanation);
}
