#pragma once

#include <juce_core/juce_core.h>

namespace global
{
// The application data folder, which holds the settings, the data file and
// the MIDI map file. It is not created here. Where its path is not UTF-8 it
// comes by a path JUCE's path functions handle (see reachablePath); the
// name the user knows it by is reachablePath::asNamed of it.
juce::File getAppDataDir();
} // namespace global
