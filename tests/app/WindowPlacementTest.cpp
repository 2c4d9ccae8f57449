#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace
{
const juce::Point<int> designSize { 1440, 1075 };
const juce::Point<int> ownTitleBar { 2, 28 }; // a 1-pixel border round the content, a 26-pixel title bar
} // namespace

// The first start takes 100 % where the whole window fits, else the largest
// whole zoom below that fits (the title bar counted), never under 50.
TEST (WindowPlacement, FirstStartZoomIsTheLargestThatFitsUpToOneHundred)
{
    struct Case
    {
        juce::Rectangle<int> userArea;
        int zoom;
    };
    const Case cases[] {
        { { 0, 0, 3200, 2400 }, 100 },
        { { 0, 0, 1920, 1200 }, 100 },  // 1075 + 28 = 1103
        { { 0, 0, 1920, 1080 }, 97 },   // 1043 + 28 = 1071; at 98, 1054 + 28 = 1082
        { { 0, 0, 1366, 768 }, 68 },    // 731 + 28 = 759; at 69, 742 + 28 = 770
        { { 0, 27, 1366, 741 }, 66 },   // a panel above: 710 + 28 = 738; at 67, 720 + 28 = 748
        { { 0, 0, 1000, 2000 }, 69 },   // too narrow: 994 + 2 = 996; at 70, 1008 + 2 = 1010
        { { 0, 0, 800, 600 }, 53 },     // 570 + 28 = 598; at 54, 580 + 28 = 608
        { { 0, 0, 640, 480 }, 50 },     // nothing fits: the smallest zoom
    };

    for (const auto& c : cases)
        EXPECT_EQ (windowPlacement::fittingZoom (c.userArea, designSize, ownTitleBar), c.zoom) << c.userArea.toString();
}

// Centred along each axis where the window fits, else at the area's left or
// top edge: the title bar and the left edge stay on the area.
TEST (WindowPlacement, CentredWhereItFitsElseTitleBarAndLeftEdgeOnTheArea)
{
    struct Case
    {
        juce::Rectangle<int> userArea;
        juce::Point<int> size, topLeft;
    };
    const Case cases[] {
        { { 0, 0, 1366, 768 }, { 981, 759 }, { 192, 4 } },
        { { 0, 0, 3200, 2400 }, { 2882, 2178 }, { 159, 111 } },
        { { 0, 0, 1366, 768 }, { 2882, 2178 }, { 0, 0 } },
        { { 0, 0, 1920, 1080 }, { 1442, 1103 }, { 239, 0 } },
        { { 100, 50, 1000, 800 }, { 500, 900 }, { 350, 50 } },
        { { -1920, 0, 1920, 1080 }, { 2000, 500 }, { -1920, 290 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (windowPlacement::topLeftOn (c.userArea, c.size), c.topLeft) << c.userArea.toString() << " " << c.size.toString();
}
