/*
 * Builds the range table, indexed by voice and parameter, from the editor's voice controls.
 * Toggles get 0 to 1 in steps of 1. Knobs without jump values get their slider range clamped into
 * 0..255. Every other entry keeps its value-initialised default.
 */
#include "editor/ControlRanges.h"

#include "editor/MainComponent.h"

#include <algorithm>

ControlRangeTable controlRangesOf (MainComponent& editor)
{
    ControlRangeTable ranges {};
    const auto strips = editor.voiceStrips();

    for (const auto& info : editor.getVoiceControls())
    {
        // The voice number is the strip's position in voiceStrips(). A strip that is not found
        // gives strips.size(), which the check below rejects only when it lies past the table.
        const auto voice = (std::size_t) (std::find (strips.begin(), strips.end(), info.voiceStrip) - strips.begin());
        if (voice >= ranges.size() || info.paramIndex < 0 || info.paramIndex >= (int) ranges[voice].size())
            continue;

        auto& range = ranges[voice][(std::size_t) info.paramIndex];

        if (info.kind == MainComponent::VoiceControlInfo::Kind::toggle)
        {
            range = { 0, 1, 1 };
        }
        else if (auto* knob = dynamic_cast<CustomSlider*> (info.component); knob != nullptr && knob->getJumpValues().empty())
        {
            range.minimum = juce::jlimit (0, 255, juce::roundToInt (knob->getMinimum()));
            // The maximum is clamped to at least the minimum. A slider of 10..300 with interval
            // 0.5 gives 10..255 with step 1.
            range.maximum = juce::jlimit (range.minimum, 255, juce::roundToInt (knob->getMaximum()));
            range.step = juce::jmax (1, juce::roundToInt (knob->getInterval()));
        }
    }

    return ranges;
}
