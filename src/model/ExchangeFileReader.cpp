#include "model/ExchangeFileReader.h"

#include "model/SafeXml.h"

namespace exchangeFile
{
ReadResult readRoot (const juce::File& file, const juce::String& expectedRoot)
{
    ReadResult result;

    if (! file.existsAsFile())
    {
        result.problem = "does not exist.";
        return result;
    }

    // Refused before reading, so a huge file costs no memory.
    if (file.getSize() > maxBytes)
    {
        result.problem = "is larger than " + juce::String (maxBytes / 1024) + " KiB.";
        return result;
    }

    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes) || (juce::int64) bytes.getSize() > maxBytes)
    {
        result.problem = "cannot be read.";
        return result;
    }

    auto document = safeXml::parse (bytes.toString());
    auto root = std::move (document.root);

    if (root == nullptr)
    {
        result.problem = "is not a readable XML document (" + document.problem + ").";
        return result;
    }

    if (root->getTagName() != expectedRoot)
    {
        result.problem = "holds no <" + expectedRoot + "> element.";
        return result;
    }

    result.root = std::move (root);
    return result;
}
} // namespace exchangeFile
