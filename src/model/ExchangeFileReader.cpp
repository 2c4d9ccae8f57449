#include "model/ExchangeFileReader.h"

#include "model/RegularFile.h"
#include "model/SafeXml.h"

namespace exchangeFile
{
ReadResult readRoot (const juce::File& file, const juce::String& expectedRoot)
{
    ReadResult result;

    // Only a regular file, and never more than the limit: a FIFO or a link
    // to a device is refused at once.
    const auto contents = regularFile::read (file, maxBytes);

    if (contents.status != regularFile::Status::read)
    {
        result.problem = regularFile::describe (contents.status, maxBytes);
        return result;
    }

    // Exchange files are UTF-8 (with or without a byte-order mark), nothing else.
    if (! regularFile::isWellFormedUtf8 (contents.bytes))
    {
        result.problem = "is not a readable XML document (the text is not valid UTF-8).";
        return result;
    }

    auto document = safeXml::parse (regularFile::toText (contents.bytes));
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
