#pragma once

#include <juce_core/juce_core.h>

// Orders identifiers by their text, code point by code point (case-sensitive),
// so maps keyed by voice or property names iterate alphabetically rather than
// by the pooled strings' addresses.
struct IdentifierTextOrder
{
    bool operator() (const juce::Identifier& a, const juce::Identifier& b) const noexcept
    {
        return a.toString().compare (b.toString()) < 0;
    }
};
