// The rich-text tooltip splitter: any text splits into runs that are pieces
// of the text in order, with no markup left outside a bold run's own text.

#include "FuzzSupport.h"

#include "controls/CustomLookAndFeel.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto input = fuzz::textOf (data, size);
    if (! input)
        return -1; // not kept in the corpus
    const auto& text = *input;
    const auto runs = CustomLookAndFeel::splitTooltipText (text);

    int searchFrom = 0;
    for (const auto& run : runs)
    {
        if (run.text.isEmpty())
            continue;
        const auto at = text.indexOf (searchFrom, run.text);
        PELMORO_FUZZ_CHECK (at >= searchFrom);
        searchFrom = at + run.text.length();
        if (! run.bold)
            PELMORO_FUZZ_CHECK (! run.text.contains ("<b>"));
    }
    return 0;
}
