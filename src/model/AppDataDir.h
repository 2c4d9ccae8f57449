#pragma once

#include <juce_core/juce_core.h>

namespace global
{
// The application data folder, which holds the settings, the data file and
// the MIDI map file. It is not created here.
juce::File getAppDataDir();
} // namespace global
