#include "model/FileBackup.h"

namespace fileBackup
{
namespace
{
juce::File copyName (const juce::File& file, int number)
{
    const auto suffix = number == 1 ? juce::String (".bak") : ".bak" + juce::String (number);
    return file.getSiblingFile (file.getFileName() + suffix);
}

// Enough for years of broken files; past it the file is rather left alone.
constexpr int maxCopies = 999;
} // namespace

bool keepCopyOf (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    for (int number = 1; number <= maxCopies; ++number)
    {
        const auto copy = copyName (file, number);

        if (! copy.exists())
            return file.copyFileTo (copy);

        if (copy.existsAsFile() && copy.hasIdenticalContentTo (file))
            return true;
    }

    return false;
}
} // namespace fileBackup
