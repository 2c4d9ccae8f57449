#include "model/FileBackup.h"

#include "model/RegularFile.h"

#include <cstdio>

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

juce::File keepNumberedCopy (const juce::File& file)
{
    // A FIFO or a device would block the copy or never end it.
    if (! regularFile::isRegular (file) || regularFile::lacksReadPermission (file))
        return {};

    for (int number = 1; number <= maxCopies; ++number)
    {
        const auto copy = copyName (file, number);

        if (! copy.exists())
            return file.copyFileTo (copy) ? copy : juce::File();

        if (copy.existsAsFile() && copy.hasIdenticalContentTo (file))
            return copy;
    }

    return {};
}

juce::File moveAside (const juce::File& file)
{
    for (int number = 1; number <= maxCopies; ++number)
    {
        const auto aside = copyName (file, number);

        // Never over anything, not even a dangling link.
        if (aside.exists() || aside.isSymbolicLink())
            continue;

        return std::rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) == 0 ? aside : juce::File();
    }

    return {};
}

bool keepCopyOf (const juce::File& file)
{
    return keepNumberedCopy (file) != juce::File();
}
} // namespace fileBackup
