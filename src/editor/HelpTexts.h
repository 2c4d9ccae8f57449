#pragma once

// The help mode's texts: one per bound parameter control, in the order the
// help mode sets them. Each tooltip is the title in bold, a blank line and
// the explanation, which may mark further bold runs with <b> and </b>.

#include <juce_core/juce_core.h>

#include <array>

struct HelpText
{
    const char* control;      // the MainComponent member the text belongs to
    const char* title;        // the voice and parameter as the machine names them
    const char* explanation;  // what follows the title and the blank line
};

constexpr int numHelpTexts = 83;

const std::array<HelpText, numHelpTexts>& getHelpTexts();

// The whole tooltip: "<b>" + title + "</b>", two line breaks, the explanation.
juce::String makeHelpTooltip (const HelpText&);
