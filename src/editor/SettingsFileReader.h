#pragma once

// Reading the settings file at start-up, without letting the framework's
// parser near it (it blocks on a FIFO and crashes on deep nesting): the file
// is read once by regularFile::read, checked and parsed by safeXml::parse,
// and its values are taken from that document as juce::PropertiesFile takes
// them from its XML format.
//
// What cannot be used is dealt with here, and said in the notice:
//   - a FIFO, device or socket is moved aside (it cannot be copied);
//   - a file that is not readable settings XML is kept as a numbered copy
//     and removed;
//   - a file whose mode denies reading, or that could not be set aside, is
//     left alone: nothing of it is used and it is never written over.
// In each case the settings start from their defaults.

#include <juce_core/juce_core.h>

struct SettingsFileFound
{
    juce::StringPairArray values { false }; // key names are case-sensitive
    juce::String notice;                    // for the user, once; empty when all was well
    bool leaveAlone = false;                // never to be written over
};

SettingsFileFound readSettingsFile (const juce::File& file);
