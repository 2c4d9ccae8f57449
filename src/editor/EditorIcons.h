#pragma once

#include <juce_graphics/juce_graphics.h>

// The outlines of the editor's four icon buttons, from embedded SVG documents.
namespace editorIcons
{
juce::Path getMidiLearnIcon();
juce::Path getHelpIcon();
juce::Path getSettingsIcon();
juce::Path getAboutIcon();
} // namespace editorIcons
