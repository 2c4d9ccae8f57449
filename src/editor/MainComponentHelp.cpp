#include "editor/HelpTexts.h"
#include "editor/MainComponent.h"

#include <cstring>

// Help mode: while btnHelp is on, every bound parameter control explains
// itself in its tooltip; while it is off, those controls have none. Other
// tooltips (note buttons, strip buttons, the kit area) are left alone.

void MainComponent::enableHelpTooltips (bool on)
{
    for (const auto& help : getHelpTexts())
    {
        const auto text = on ? makeHelpTooltip (help) : juce::String();

        for (const auto& info : voiceControls)
        {
            if (std::strcmp (info.memberName, help.control) != 0)
                continue;

            // A button's own setter also stops it generating a tooltip of its own.
            if (auto* button = dynamic_cast<juce::Button*> (info.component))
                button->setTooltip (text);
            else if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (info.component))
                client->setTooltip (text);
            break;
        }
    }
}
