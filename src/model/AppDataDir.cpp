#include "model/AppDataDir.h"

namespace global
{
juce::File getAppDataDir()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile (juce::String ("Application Support/") + "Pelmoro");
}
} // namespace global
