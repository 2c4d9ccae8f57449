#pragma once

#include <juce_graphics/juce_graphics.h>

// The strip buttons' icons, embedded SVG documents of a 24 x 24 view box,
// as the outline a shape button fills.
namespace stripIcons
{
juce::Path getInitIcon();
juce::Path getSaveIcon();
juce::Path getUndoIcon();
juce::Path getRedoIcon();

// The outline of an SVG document; empty when the data is not a readable SVG.
juce::Path pathFromSvg (const char* data, int size);
} // namespace stripIcons
