/*
 * Keeps a folder and, only when its path is not well-formed UTF-8, an O_PATH descriptor to that
 * folder, which lives as long as the object and is closed by the destructor; getChildFile builds
 * child paths under /proc/self/fd/N whenever that descriptor is open.
 */
#include "model/ReachableFolder.h"

#include "model/Utf8.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

ReachableFolder::ReachableFolder (const juce::File& folderToUse) : folder (folderToUse)
{
    const auto* path = folder.getFullPathName().toRawUTF8();
    if (! utf8::isWellFormed (path, std::strlen (path)))
        descriptor = ::open (path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

ReachableFolder::~ReachableFolder()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

juce::File ReachableFolder::getChildFile (const juce::String& name) const
{
    if (descriptor < 0)
        return folder.getChildFile (name);

    return juce::File ("/proc/self/fd/" + juce::String (descriptor)).getChildFile (name);
}
