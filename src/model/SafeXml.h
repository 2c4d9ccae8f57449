#pragma once

// Parsing XML that comes from outside the program: the data file, the MIDI
// map file, kit and instrument files. Every reader of such text calls
// safeXml::parse instead of juce::XmlDocument or juce::parseXML.
//
// JUCE 7's parser is not safe on hostile text: it loops for ever on a
// processing instruction inside an element, reads past the end of the text
// after a trailing "&#x", recurses without end on a self-referring entity
// and on deep nesting, and lets an entity smuggle elements into the tree.
// So the text is first checked in one linear pass, and only text that passes
// reaches the parser. Text is unreadable when it holds:
//   - a DOCTYPE or any other "<!" declaration (comments and CDATA are fine);
//   - a processing instruction anywhere but the XML declaration at the start;
//   - a reference that is not "&name;" or a complete "&#...;" / "&#x...;"
//     naming a character XML allows;
//   - more than the limits below allow: the parser recurses once per level,
//     copies an attribute value once per reference in it, and files every
//     new name into one sorted list, so past them it slows down quadratically;
//   - anything that is no well-formed element inside the root: a malformed
//     tag or attribute, an end tag of another name, an unclosed element;
//   - no root element at all (empty text included).
//
// Usage:
//   auto document = safeXml::parse (text);
//   if (document.root == nullptr)       -> unreadable: document.problem says why
//   else if (document.lossy)            -> readable, but keep a copy of the file
//                                          before the first write replaces it
// The root's name is the reader's to test, exactly: root->getTagName() ==
// name, not hasTagName, which ignores case. The root holds no text elements,
// so juce::ValueTree::fromXml takes it as it is.

#include <juce_core/juce_core.h>

#include <memory>

namespace safeXml
{
// The characters an XML document may hold, as text or through a character
// reference: nothing below U+0020 but tab, LF and CR, no surrogate, not
// U+FFFE or U+FFFF, nothing past U+10FFFF. A writer that puts anything else
// into a document makes a file the parser refuses.
constexpr bool canHold (juce::int64 code) noexcept
{
    return code == 0x9 || code == 0xa || code == 0xd || (code >= 0x20 && code <= 0xd7ff)
        || (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
}

// Deeper than any document this program reads or writes (the data file has 4
// levels, the MIDI map 3); the root is level 1.
constexpr int maxDepth = 16;

// Far more than any element of these formats has (the most is 16), and few
// enough that the framework's per-attribute list walks stay quick.
constexpr int maxAttributes = 1024;

// Different element and attribute names in one document (these formats use
// about a hundred).
constexpr int maxNames = 4096;

// References ("&amp;", "&#65;", ...) in one attribute value.
constexpr int maxReferencesInValue = 256;

struct Document
{
    // The root element: only elements and attributes, text content removed
    // and, of an attribute repeated on one element, only the first kept.
    // Null when the text is unreadable.
    std::unique_ptr<juce::XmlElement> root;

    // Why the text is unreadable, in a few words; empty when root is set.
    juce::String problem;

    // The text holds something that root does not give back when written
    // again: comments, text or CDATA content, anything after the root
    // element, a repeated attribute, an entity the parser cannot expand.
    bool lossy = false;
};

// Checks the text, then parses it if it is safe to. The check takes time in
// proportion to the text's length, and the limits keep the parse near that.
Document parse (const juce::String& text);

// The text with every character XML cannot hold replaced (by U+FFFD unless
// another replacement is given).
juce::String withCharactersXmlCanHold (const juce::String& text, juce::juce_wchar replacement = 0xfffd);

// A tree that parse gave can hold values that the framework's writer gives
// back as text parse refuses: a raw character XML cannot hold (U+0001, say)
// is written as a reference to it, and a long run of raw "Ж" or ">" as one
// reference a character, past the most parse takes in a value. Makes each
// such value one that is read back: such a character becomes a blank (as a
// kit name's rule has it), and a value still past the limit keeps its first
// maxReferencesInValue characters (the writer makes at most one reference
// of a character). Returns whether any value changed.
bool makeValuesReadBackWhenWritten (juce::XmlElement& root);
} // namespace safeXml
