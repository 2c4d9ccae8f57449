#pragma once

// Where the main window goes on a display and how large it is shown: the
// content size for a zoom, the largest zoom at which the whole window fits,
// and the window's place after a zoom change.

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace windowPlacement
{
// The nearest integer, a half going to the even neighbour: how every window
// size here is rounded.
int roundHalfToEven (float x);

// The content size for a zoom in percent: designSize times zoom / 100 in
// single precision, each rounded to the nearest integer (a half to the even
// one).
juce::Point<int> sizeForZoom (int zoomPercent, juce::Point<int> designSize);

// The zoom for a window whose content is designSize at 100 % and which adds
// frame (title bar and borders) around it: 100 when that fits userArea,
// else the largest whole zoom below it at which it fits, at least 50.
int fittingZoom (juce::Rectangle<int> userArea, juce::Point<int> designSize, juce::Point<int> frame);

// The zoom the window is shown at: the chosen one (50 to 200) where the whole
// window fits userArea, else the largest smaller zoom that fits, at least 50;
// with none chosen, fittingZoom. The chosen zoom itself stays as it is, for
// a display that has room for it.
int zoomToShow (std::optional<int> chosenZoom, juce::Rectangle<int> userArea, juce::Point<int> designSize,
                juce::Point<int> frame);

// The top-left corner for a window of the given outer size: centred on
// userArea along each axis where it fits, else at the area's left or top
// edge, so the title bar and the left edge stay reachable.
juce::Point<int> topLeftOn (juce::Rectangle<int> userArea, juce::Point<int> outerSize);
} // namespace windowPlacement
