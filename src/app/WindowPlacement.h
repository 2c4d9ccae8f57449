#pragma once

// Where the main window goes on a display: the zoom a first start picks so
// the whole window fits, and the window's place after a zoom change.

#include <juce_graphics/juce_graphics.h>

namespace windowPlacement
{
// The zoom for a window whose content is designSize at 100 % and which adds
// frame (title bar and borders) around it: 100 when that fits userArea,
// else the largest whole zoom below it at which it fits, at least 50.
int fittingZoom (juce::Rectangle<int> userArea, juce::Point<int> designSize, juce::Point<int> frame);

// The top-left corner for a window of the given outer size: centred on
// userArea along each axis where it fits, else at the area's left or top
// edge, so the title bar and the left edge stay reachable.
juce::Point<int> topLeftOn (juce::Rectangle<int> userArea, juce::Point<int> outerSize);
} // namespace windowPlacement
