#pragma once

// The values each parameter's control can show, read from the controls
// themselves: what a value imported from a kit file, an instrument file or
// the machine's dump is brought into, so that no import puts anything into
// the library that the strips cannot show or send back.

#include "model/DataModel.h"

#include <array>

class MainComponent;

struct ControlRange
{
    int minimum = 0;
    int maximum = 255;
    int step = 1;
};

using VoiceControlRanges = std::array<ControlRange, instruments::maxParameterCount>;
using ControlRangeTable = std::array<VoiceControlRanges, DataModel::numVoices>;

// Per voice (kit-slot order) and parameter index. A parameter no control
// shows keeps 0..255, and so does a knob with a list of steps (the kick
// pitch): its list narrows it only while its variation asks for that, and
// both ranges are valid data.
ControlRangeTable controlRangesOf (MainComponent& editor);
