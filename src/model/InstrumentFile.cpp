/*
 * Writes one variation as an instrument-file element and reads one back. makeElement saves the
 * edited values into a throwaway node, readValues clamps each parameter's attribute to its control
 * range, and applyValues pushes the results through the voice's setters.
 */
#include "model/InstrumentFile.h"

#include "model/NumberText.h"

#include <algorithm>

namespace instrumentFile
{
juce::String extensionFor (const instruments::Instrument& voice)
{
    return ".pelm" + voice.getType();
}

std::uint8_t ParameterRange::clamp (const juce::String& text) const
{
    auto value = (juce::int64) (text.trim().equalsIgnoreCase ("true") ? 1 : numberText::readInteger (text));

    const auto top = (juce::int64) juce::jlimit (0, 255, maximum);
    const auto stride = (juce::int64) juce::jmax (1, step);

    value = juce::jlimit ((juce::int64) 0, top, value);
    // Rounds to the nearest step, then caps at top in case rounding up passes it: with maximum 120
    // and step 8, text "61" gives (61 + 4) / 8 * 8 = 64, and "-3" first clamps to 0.
    value = std::min (top, (value + stride / 2) / stride * stride);
    return static_cast<std::uint8_t> (value);
}

std::unique_ptr<juce::XmlElement> makeElement (instruments::Instrument& voice)
{
    juce::ValueTree node (voice.nodeType);
    voice.save (&node);
    return node.createXml();
}

std::vector<std::uint8_t> readValues (const juce::XmlElement& element,
                                      const instruments::Instrument& voice,
                                      const VoiceRanges& ranges)
{
    const int count = voice.getParameterCount();
    std::vector<std::uint8_t> values ((std::size_t) count, 0);

    for (int i = 0; i < count; ++i)
    {
        const auto name = voice.getPropId (i).toString();

        if (! element.hasAttribute (name))
            continue;

        // Parameters past the end of ranges get 0 to 255 in steps of 1.
        const auto range = (std::size_t) i < ranges.size() ? ranges[(std::size_t) i] : ParameterRange {};
        values[(std::size_t) i] = range.clamp (element.getStringAttribute (name));
    }

    return values;
}

void applyValues (instruments::Instrument& voice, const std::vector<std::uint8_t>& values)
{
    // A shorter list sets only its leading parameters; the rest keep their edited values.
    const int count = std::min (voice.getParameterCount(), (int) values.size());

    for (int i = 0; i < count; ++i)
        voice.setParameter (i, values[(std::size_t) i]);
}
} // namespace instrumentFile
