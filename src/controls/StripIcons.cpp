/*
 * Turns embedded SVG resources into outline paths for the strip buttons. Each document is parsed
 * as XML, made into a Drawable, and its outline is taken. Each failing step returns an empty path,
 * and a button given that path simply has an empty shape.
 */
#include "controls/StripIcons.h"

#include "PelmoroBinaryData.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace stripIcons
{
juce::Path pathFromSvg (const char* data, int size)
{
    if (data == nullptr || size <= 0)
        return {};

    // The explicit size means the embedded data does not need a terminating null.
    const auto xml = juce::parseXML (juce::String::fromUTF8 (data, size));

    if (xml == nullptr)
        return {};

    const auto drawable = juce::Drawable::createFromSVG (*xml);
    return drawable != nullptr ? drawable->getOutlineAsPath() : juce::Path();
}

juce::Path getInitIcon() { return pathFromSvg (PelmoroBinaryData::stripIconInit_svg, PelmoroBinaryData::stripIconInit_svgSize); }
juce::Path getSaveIcon() { return pathFromSvg (PelmoroBinaryData::stripIconSave_svg, PelmoroBinaryData::stripIconSave_svgSize); }
juce::Path getUndoIcon() { return pathFromSvg (PelmoroBinaryData::stripIconUndo_svg, PelmoroBinaryData::stripIconUndo_svgSize); }
juce::Path getRedoIcon() { return pathFromSvg (PelmoroBinaryData::stripIconRedo_svg, PelmoroBinaryData::stripIconRedo_svgSize); }
} // namespace stripIcons
