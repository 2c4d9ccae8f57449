#pragma once

// Writing the settings file (see SettingsFileFormat.h) through atomicFile.

#include "model/AtomicFile.h"

// Writes the values, in their order. A value that is itself XML is stored as
// an element, as the framework does. A character that XML cannot hold (the
// controls below U+0020 but tab, line feed and carriage return; U+FFFE and
// U+FFFF) would make the file unreadable: in names and values it is written
// as U+FFFD instead.
atomicFile::Result writeSettings (const juce::File& file, const juce::StringPairArray& values);
