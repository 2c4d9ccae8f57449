#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>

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

// The zoom shown is the stored one where the whole window fits the display,
// else the largest smaller one that fits (never under 50); with nothing
// stored, the first start's largest up to 100 that fits.
TEST (ShownZoom, StoredZoomIsShownOnlyAsFarAsTheDisplayHasRoom)
{
    struct Case
    {
        juce::Rectangle<int> userArea;
        std::optional<int> stored;
        int shown;
    };
    const Case cases[] {
        { { 0, 0, 3200, 2400 }, 200, 200 },         // 2882 x 2178
        { { 0, 0, 3200, 2400 }, 150, 150 },
        { { 0, 0, 3200, 2400 }, std::nullopt, 100 }, // a first start never goes past 100
        { { 0, 0, 3200, 2400 }, 300, 200 },         // a hand-edited value past the range
        { { 0, 0, 2560, 1440 }, 200, 131 },         // 1408 + 28 = 1436; at 132, 1419 + 28 = 1447
        { { 0, 0, 1920, 1200 }, 200, 109 },         // 1172 + 28 = 1200 exactly; at 110, 1182 + 28 = 1210
        { { 0, 0, 1920, 1200 }, 100, 100 },
        { { 0, 0, 1920, 1080 }, 200, 97 },          // 1043 + 28 = 1071; at 98, 1054 + 28 = 1082
        { { 0, 0, 1920, 1080 }, 100, 97 },
        { { 0, 0, 1920, 1080 }, 60, 60 },
        { { 0, 0, 1366, 768 }, 200, 68 },           // 731 + 28 = 759; at 69, 742 + 28 = 770
        { { 0, 0, 1366, 768 }, 100, 68 },
        { { 0, 0, 1366, 768 }, std::nullopt, 68 },
        { { 0, 0, 1366, 768 }, 68, 68 },
        { { 0, 0, 1366, 768 }, 50, 50 },
        { { 0, 0, 1366, 768 }, 10, 50 },            // below the range: its smallest zoom
        { { 0, 27, 1366, 741 }, 200, 66 },          // a panel above takes 27 rows
        { { 0, 0, 1000, 2000 }, 200, 69 },          // too narrow: 994 + 2 = 996; at 70, 1008 + 2 = 1010
        { { 0, 0, 640, 480 }, 200, 50 },            // nothing fits: the smallest zoom
        { { 0, 0, 640, 480 }, std::nullopt, 50 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (windowPlacement::zoomToShow (c.stored, c.userArea, designSize, ownTitleBar), c.shown)
            << c.userArea.toString() << ", stored " << (c.stored.has_value() ? juce::String (*c.stored) : juce::String ("nothing"));
}

// The content size rounds each side half to even in single precision, so a
// window's size is the same wherever it is worked out.
TEST (ShownZoom, ContentSizeForAZoomRoundsHalfToEven)
{
    struct Case
    {
        int zoom;
        juce::Point<int> designSize, size;
    };
    const Case cases[] {
        { 50, { 1440, 1075 }, { 720, 538 } },   // 537.5
        { 50, { 1440, 1073 }, { 720, 536 } },   // 536.5
        { 58, { 1440, 1075 }, { 835, 624 } },   // 623.5
        { 150, { 1440, 1075 }, { 2160, 1612 } }, // 1612.5
        { 200, { 1440, 1075 }, { 2880, 2150 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (windowPlacement::sizeForZoom (c.zoom, c.designSize), c.size) << "zoom " << c.zoom;
}
