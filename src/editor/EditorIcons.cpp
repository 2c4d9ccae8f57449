/*
 * Turns each of the four embedded SVG documents into a juce::Path by handing its bytes and byte
 * count to stripIcons::pathFromSvg; every call runs that conversion again and returns a new Path.
 */
#include "editor/EditorIcons.h"

#include "controls/StripIcons.h"

#include "PelmoroBinaryData.h"

namespace editorIcons
{
juce::Path getMidiLearnIcon() { return stripIcons::pathFromSvg (PelmoroBinaryData::iconMidiLearn_svg, PelmoroBinaryData::iconMidiLearn_svgSize); }
juce::Path getHelpIcon() { return stripIcons::pathFromSvg (PelmoroBinaryData::iconHelp_svg, PelmoroBinaryData::iconHelp_svgSize); }
juce::Path getSettingsIcon() { return stripIcons::pathFromSvg (PelmoroBinaryData::iconSettings_svg, PelmoroBinaryData::iconSettings_svgSize); }
juce::Path getAboutIcon() { return stripIcons::pathFromSvg (PelmoroBinaryData::iconAbout_svg, PelmoroBinaryData::iconAbout_svgSize); }
} // namespace editorIcons
