#pragma once

#include <memory>
#include <vector>

namespace instruments
{
class Instrument;

// One voice's variations, entry v holding variation v; owned by the editor.
using VariationList = std::vector<std::unique_ptr<Instrument>>;
} // namespace instruments
