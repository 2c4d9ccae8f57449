#pragma once

// Snapping a value to the nearest entry of an ascending list of integers, as
// the kick's semitone pitch and the LFO waveforms need and the jump-value
// knobs will.

#include <cstddef>
#include <vector>

namespace instruments
{
// Below the first entry gives the first, past the last gives the last, an
// exact entry gives itself, and between two entries the nearer one wins, a
// tie going to the upper one. An empty list leaves x as it is.
inline int snapToNearestEntry (int x, const std::vector<int>& ascendingEntries) noexcept
{
    if (ascendingEntries.empty())
        return x;

    if (x <= ascendingEntries.front())
        return ascendingEntries.front();

    for (std::size_t i = 0; i + 1 < ascendingEntries.size(); ++i)
    {
        const int lower = ascendingEntries[i];
        const int upper = ascendingEntries[i + 1];

        if (x == lower)
            return lower;

        if (x < upper)
            return (x - lower < upper - x) ? lower : upper;
    }

    return ascendingEntries.back();
}
} // namespace instruments
