#include "model/AppDataDir.h"

#include "model/ReachablePath.h"

namespace global
{
juce::File getAppDataDir()
{
    return reachablePath::of (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                  .getChildFile (juce::String ("Application Support/") + "Pelmoro"));
}
} // namespace global
