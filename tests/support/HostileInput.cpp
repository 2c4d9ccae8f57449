/*
 * Loads the hostile XML samples: fixture files read whole from the test fixture folder, and deep
 * nestings built in memory.
 */
#include "HostileInput.h"

#include <juce_core/juce_core.h>

#include <stdexcept>

namespace hostileInput
{
std::string fixture (const std::string& fileName)
{
    const auto file = juce::File (PELMORO_TEST_FIXTURE_DIR).getChildFile ("hostile-input").getChildFile (fileName);
    juce::MemoryBlock bytes;

    // A missing or empty fixture throws, so a sample never silently becomes empty input.
    if (! file.loadFileAsData (bytes) || bytes.isEmpty())
        throw std::runtime_error ("missing fixture " + file.getFullPathName().toStdString());

    // The string is built from a pointer and a size, so bytes after a NUL are kept.
    return { static_cast<const char*> (bytes.getData()), bytes.getSize() };
}

std::string nested (const std::string& root, int levels)
{
    std::string text = "<" + root + ">";
    // Reserves three bytes per level: nested ("r", 2) gives "<r><a><a>", with no tag ever closed.
    text.reserve (text.size() + 3 * (size_t) levels);

    for (int i = 0; i < levels; ++i)
        text += "<a>";

    return text;
}

std::vector<Sample> unreadableSamples()
{
    return {
        { "processingInstructionHang", fixture ("processing-instruction-hang.xml") },
        { "hexEntityAtEndOverread", fixture ("hex-entity-at-end-overread.xml") },
        { "recursiveEntity", fixture ("recursive-entity.xml") },
        { "entityHidesElement", fixture ("entity-hides-element.xml") },
        { "rootNameOtherCase", fixture ("root-name-other-case.xml") },
        { "nested5000", nested ("dozuzozizid", 5000) },
        { "nested26000", nested ("dozuzozizid", 26000) },
    };
}
} // namespace hostileInput
