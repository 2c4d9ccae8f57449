/*
 * Checks utf8::isWellFormed against hand-picked byte strings that separate well-formed UTF-8 from
 * overlong, surrogate, out-of-range, stray and truncated sequences. It also checks one input found
 * by fuzzing, which JUCE's own validator accepts. Each case carries a name, so a failing
 * expectation reports which case broke.
 */
#include "model/Utf8.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// One labelled byte string and the verdict expected from utf8::isWellFormed. bytes is a
// std::string so that embedded zero bytes are kept.
struct Case
{
    const char* name;
    std::string bytes;
    bool wellFormed;
};

// Passes the size explicitly, so a zero byte inside the string is checked rather than ending it.
bool check (const std::string& bytes)
{
    return utf8::isWellFormed (bytes.data(), bytes.size());
}
} // namespace

TEST (Utf8, WellFormedOnlyInShortestFormWithinUnicode)
{
    // The well-formed cases sit at the edges of each sequence length and just below the surrogate
    // block. Each malformed case steps just past one of those edges, or breaks a sequence off
    // early, either at the end of the input or with an ASCII byte.
    const Case cases[] {
        { "empty", "", true },
        { "ascii", "Kick 01 <b>", true },
        { "zeroByte", std::string ("a\0b", 3), true },
        { "twoBytes", "\xC2\x80\xDF\xBF", true },
        { "threeBytes", "\xE0\xA0\x80\xE2\x84\xA2\xEF\xBF\xBF", true },
        { "lastBeforeSurrogates", "\xED\x9F\xBF", true },
        { "fourBytes", "\xF0\x90\x80\x80\xF0\x9F\xA5\x81", true },
        { "lastCodePoint", "\xF4\x8F\xBF\xBF", true },

        { "strayContinuation", "\x80", false },
        { "overlongSlash", "\xC0\xAF", false },
        { "overlongLetter", "\xC1\x97", false },
        { "overlongThreeBytes", "\xE0\x9F\xBF", false },
        { "overlongFourBytes", "\xF0\x8F\xBF\xBF", false },
        { "surrogate", "\xED\xA0\x80", false },
        { "pastLastCodePoint", "\xF4\x90\x80\x80", false },
        { "neverALead", "\xF5\x80\x80\x80", false },
        { "byteFF", "\xFF", false },
        { "cutShortAtEnd", "ab\xE2\x84", false },
        { "cutShortByAscii", "\xE2\x84" "a", false },
        { "missingThirdContinuation", "\xF0\x90\x80" "a", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (check (c.bytes), c.wellFormed) << c.name;
}

// Found by fuzzing the tooltip splitter: overlong forms pass the framework's
// own check, and a string holding them wrote past its buffer when a piece of
// it was copied. Such bytes never become a string the program works on.
TEST (Utf8, TheOverlongTextFoundByFuzzingIsRefused)
{
    const auto crashing = juce::String ("xJ3Bl8GX4YeHdGFpJDxiPi9lZDwvYj4gwZfhh4dwA+GHh3DEncGY4YeHcMSdwZjhh4dwxJ3Bl8GX"
                                        "wZrhh4d0YcGXwZfhh4fEncGXwZd0YQ==");
    juce::MemoryOutputStream bytes;
    // Decoding must succeed before the two validators are compared on the same bytes.
    ASSERT_TRUE (juce::Base64::convertFromBase64 (bytes, crashing));

    // The two expectations pin the disagreement: JUCE's validator accepts these bytes and
    // utf8::isWellFormed refuses them.
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (static_cast<const char*> (bytes.getData()), (int) bytes.getDataSize()));
    EXPECT_FALSE (utf8::isWellFormed (static_cast<const char*> (bytes.getData()), bytes.getDataSize()));
}
