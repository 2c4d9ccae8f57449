#pragma once

// The settings file's XML, as juce::PropertiesFile writes it, so that every
// earlier file stays readable:
//   <PROPERTIES>
//     <VALUE name="zoom" val="150"/>
//     <VALUE name="some key"><SOMEXML .../></VALUE>
//   </PROPERTIES>

#include <juce_core/juce_core.h>

namespace settingsFileFormat
{
inline const juce::String fileTag { "PROPERTIES" }, valueTag { "VALUE" }, nameAttribute { "name" }, valueAttribute { "val" };
} // namespace settingsFileFormat
