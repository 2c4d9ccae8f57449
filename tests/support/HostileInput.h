#pragma once

// Malformed XML that once made the readers hang, crash or lose data: the
// fixture files under tests/fixtures/hostile-input, and deep nestings made
// here (too large to keep as files).

#include <string>
#include <vector>

namespace hostileInput
{
struct Sample
{
    std::string name; // usable as a test name
    std::string bytes;
};

// A fixture file's bytes, exactly.
std::string fixture (const std::string& fileName);

// The root's start tag followed by that many unclosed <a> tags.
std::string nested (const std::string& root, int levels);

// Every sample that no reader can read: all fixtures but the repeated
// attribute, and nestings of 5,000 and 26,000 levels.
std::vector<Sample> unreadableSamples();
} // namespace hostileInput
