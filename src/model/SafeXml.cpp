#include "model/SafeXml.h"

#include "model/Utf8.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace safeXml
{
namespace
{
// The check reads the text's UTF-8 bytes: every character with a meaning in
// markup is ASCII, and no byte of a longer character is.

// Whitespace and name characters exactly as the framework's parser takes
// them, so the check sees the same tags and names that the parser will.
bool isSpace (char c) noexcept
{
    return c == ' ' || (c >= 9 && c <= 13);
}

bool isAsciiLetter (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiNameChar (char c) noexcept
{
    return isAsciiLetter (c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':' || c == '.';
}

// One pass over the text that mirrors the parser's reading of it and stops at
// the first thing the parser would mishandle. Each byte is looked at a
// bounded number of times.
class Checker
{
public:
    explicit Checker (const juce::String& text) : p (text.toRawUTF8()) {}

    // Empty when the text is safe to parse; otherwise why not.
    juce::String check()
    {
        skipSpace();

        if (startsWith ("<?xml") && (isSpace (p[5]) || p[5] == '?'))
            if (! skipPast ("?>"))
                return "unterminated XML declaration";

        for (;;)
        {
            skipSpace();

            if (*p == 0)
                return "no root element";

            if (startsWith ("<!--"))
            {
                if (! skipComment())
                    return "unterminated comment";
                continue;
            }

            if (*p != '<')
                return "text before the root element";

            if (auto problem = misplacedMarkup(); problem.isNotEmpty())
                return problem;

            break;
        }

        if (auto problem = checkRootElement(); problem.isNotEmpty())
            return problem;

        // The parser stops after the root: whatever follows it is never read.
        skipSpace();
        lossy = lossy || *p != 0;
        return {};
    }

    bool lossy = false;

    // The elements, counted from 0 in document order, that repeat an
    // attribute; ascending.
    std::vector<int> elementsRepeatingAttributes;

private:
    const char* p;
    std::vector<std::string_view> openElements;
    std::vector<std::string_view> attributeNames;
    std::unordered_set<std::string_view> names;
    int elementCount = 0;

    bool startsWith (std::string_view prefix) const noexcept
    {
        return std::strncmp (p, prefix.data(), prefix.size()) == 0;
    }

    void skipSpace() noexcept
    {
        while (isSpace (*p))
            ++p;
    }

    // Moves past the next occurrence of the terminator; false at the end.
    bool skipPast (const char* terminator) noexcept
    {
        if (const auto* found = std::strstr (p, terminator))
        {
            p = found + std::strlen (terminator);
            return true;
        }

        p += std::strlen (p);
        return false;
    }

    bool skipComment() noexcept
    {
        p += 4;
        lossy = true;
        return skipPast ("-->");
    }

    // At a '<' that opens neither a comment nor CDATA: a declaration or a
    // processing instruction, which no format here has.
    juce::String misplacedMarkup() const
    {
        if (startsWith ("<!DOCTYPE"))
            return "DOCTYPE";

        if (p[1] == '!')
            return "markup declaration";

        if (p[1] == '?')
            return "processing instruction";

        return {};
    }

    std::string_view readName()
    {
        const auto* start = p;

        for (;;)
        {
            if ((unsigned char) *p < 128)
            {
                if (! isAsciiNameChar (*p))
                    break;

                ++p;
                continue;
            }

            juce::CharPointer_UTF8 next (p);
            const auto c = next.getAndAdvance(); // stops at the end, whatever the bytes

            if (c < 160 || ! juce::CharacterFunctions::isLetterOrDigit (c))
                break;

            p = next.getAddress();
        }

        return { start, (size_t) (p - start) };
    }

    // A name the framework's elements accept; the parser asserts on others.
    static bool isValidName (std::string_view name)
    {
        if (name.empty())
            return false;

        if (std::all_of (name.begin(), name.end(), [] (char c) { return (unsigned char) c < 128; }))
            return isAsciiLetter (name[0]) || name[0] == '_' || name[0] == ':';

        return juce::XmlElement::isValidXmlName (juce::String::fromUTF8 (name.data(), (int) name.size()));
    }

    // Checks an element or attribute name and counts it among the names seen.
    juce::String checkName (std::string_view name)
    {
        if (! isValidName (name))
            return "malformed tag";

        if (names.insert (name).second && (int) names.size() > maxNames)
            return "more than " + juce::String (maxNames) + " different names";

        return {};
    }

    // The elements are read with an explicit stack, so a deep document cannot
    // exhaust this function's stack either.
    juce::String checkRootElement()
    {
        if (auto problem = checkStartTag(); problem.isNotEmpty())
            return problem;

        while (! openElements.empty())
        {
            const auto* text = p;
            p += std::strcspn (p, "<&");

            if (! lossy)
                lossy = std::any_of (text, p, [] (char c) { return ! isSpace (c); }); // text content

            if (*p == 0)
                return "unclosed element";

            if (*p == '&')
            {
                lossy = true;
                if (auto problem = checkReference(); problem.isNotEmpty())
                    return problem;
                continue;
            }

            if (p[1] == '/')
            {
                if (auto problem = checkEndTag(); problem.isNotEmpty())
                    return problem;
                continue;
            }

            if (startsWith ("<!--"))
            {
                if (! skipComment())
                    return "unterminated comment";
                continue;
            }

            if (startsWith ("<![CDATA["))
            {
                p += 9;
                lossy = true;
                if (! skipPast ("]]>"))
                    return "unterminated CDATA section";
                continue;
            }

            if (auto problem = misplacedMarkup(); problem.isNotEmpty())
                return problem;

            if (auto problem = checkStartTag(); problem.isNotEmpty())
                return problem;
        }

        return {};
    }

    juce::String checkStartTag()
    {
        ++p; // '<'
        skipSpace(); // the parser allows a gap before the name

        const auto name = readName();

        if (auto problem = checkName (name); problem.isNotEmpty())
            return problem;

        if ((int) openElements.size() + 1 > maxDepth)
            return "elements nested deeper than " + juce::String (maxDepth) + " levels";

        attributeNames.clear();

        for (;;)
        {
            skipSpace();

            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                break;
            }

            if (*p == '>')
            {
                ++p;
                openElements.push_back (name);
                break;
            }

            if (auto problem = checkAttribute(); problem.isNotEmpty())
                return problem;
        }

        noteRepeatedAttributes();
        ++elementCount;
        return {};
    }

    juce::String checkAttribute()
    {
        const auto name = readName();

        if (auto problem = checkName (name); problem.isNotEmpty())
            return problem;

        if ((int) attributeNames.size() >= maxAttributes)
            return "more than " + juce::String (maxAttributes) + " attributes on one element";

        attributeNames.push_back (name);
        skipSpace();

        if (*p != '=')
            return "malformed attribute";

        ++p;
        skipSpace();

        const auto quote = *p;

        if (quote != '"' && quote != '\'')
            return "malformed attribute";

        ++p;
        const char stops[] { quote, '&', 0 };

        for (int references = 0;;)
        {
            p += std::strcspn (p, stops);

            if (*p == 0)
                return "unterminated attribute value";

            if (*p == quote)
                break;

            if (++references > maxReferencesInValue)
                return "more than " + juce::String (maxReferencesInValue) + " references in one attribute value";

            if (auto problem = checkReference(); problem.isNotEmpty())
                return problem;
        }

        ++p;
        return {};
    }

    void noteRepeatedAttributes()
    {
        std::sort (attributeNames.begin(), attributeNames.end());

        if (std::adjacent_find (attributeNames.begin(), attributeNames.end()) != attributeNames.end())
        {
            elementsRepeatingAttributes.push_back (elementCount);
            lossy = true;
        }
    }

    juce::String checkEndTag()
    {
        p += 2;
        const auto name = readName();
        skipSpace();

        if (*p != '>')
            return "malformed end tag";

        if (name != openElements.back())
            return "end tag does not match its element";

        ++p;
        openElements.pop_back();
        return {};
    }

    static bool equalsIgnoringAsciiCase (std::string_view name, std::string_view lowerCase) noexcept
    {
        return name.size() == lowerCase.size()
            && std::equal (name.begin(), name.end(), lowerCase.begin(),
                           [] (char c, char lower) { return (isAsciiLetter (c) ? (char) (c | 0x20) : c) == lower; });
    }

    // At a '&': "&name;" or a character reference. The parser would run on
    // past the text's end after an unterminated "&#x", and reads everything up
    // to the next ';' anywhere as the name of an entity.
    juce::String checkReference()
    {
        ++p;

        if (*p != '#')
        {
            const auto name = readName();

            if (! isValidName (name) || *p != ';')
                return "unterminated entity reference";

            ++p;

            // The parser knows these five, in any case.
            for (const auto* predefined : { "amp", "lt", "gt", "quot", "apos" })
                if (equalsIgnoringAsciiCase (name, predefined))
                    return {};

            lossy = true; // the parser keeps only the name of an unknown entity
            return {};
        }

        ++p;
        const bool hex = *p == 'x' || *p == 'X';

        if (hex)
            ++p;

        // The parser's own limits on the number of digits.
        const int maxDigits = hex ? 8 : 12;
        juce::int64 code = 0;
        int digits = 0;

        for (;; ++p, ++digits)
        {
            const auto value = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                                   : (*p >= '0' && *p <= '9' ? *p - '0' : -1);

            if (value < 0)
                break;

            if (digits >= maxDigits)
                return "malformed character reference";

            code = code * (hex ? 16 : 10) + value;
        }

        if (digits == 0 || *p != ';')
            return "unterminated character reference";

        ++p;

        if (! canHold (code))
            return "character reference to a character XML does not allow";

        return {};
    }
};

// The references the framework's writer makes of an attribute value: each
// one starts with the only "&" it writes.
int referencesWhenWritten (const juce::String& value)
{
    juce::XmlElement element ("v");
    element.setAttribute ("v", value);
    const auto written = element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    return written.length() - written.removeCharacters ("&").length();
}

// Text content has no place in any of these formats.
bool removeTextElements (juce::XmlElement& element)
{
    bool removed = false;

    for (auto* child = element.getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();

        if (child->isTextElement())
        {
            element.removeChildElement (child, true);
            removed = true;
        }
        else if (removeTextElements (*child))
        {
            removed = true;
        }

        child = next;
    }

    return removed;
}

// Keeps the first of each repeated attribute, which is the one a lookup by
// name finds; the writer would otherwise let the last one win.
void keepFirstOfEachAttribute (juce::XmlElement& element)
{
    std::vector<std::pair<juce::Identifier, juce::String>> kept;
    const int count = element.getNumAttributes();

    for (int i = 0; i < count; ++i)
    {
        const juce::Identifier name (element.getAttributeName (i));

        if (std::none_of (kept.begin(), kept.end(), [&name] (const auto& a) { return a.first == name; }))
            kept.emplace_back (name, element.getAttributeValue (i));
    }

    element.removeAllAttributes();

    for (const auto& [name, value] : kept)
        element.setAttribute (name, value);
}

// Walks the elements in document order, which is the order the check counted
// them in, and mends the ones it found repeating an attribute.
void keepFirstOfEachAttribute (juce::XmlElement& element, int& index, std::vector<int>::const_iterator& next,
                               std::vector<int>::const_iterator end)
{
    if (next != end && *next == index)
    {
        keepFirstOfEachAttribute (element);
        ++next;
    }

    ++index;

    for (auto* child : element.getChildIterator())
        keepFirstOfEachAttribute (*child, index, next, end);
}
} // namespace

Document parse (const juce::String& text)
{
    Document document;

    // A string made from a file's bytes is not checked by JUCE: a sequence
    // cut short at the end would make every later step read past the text,
    // an overlong one write past a copy of it.
    const auto* bytes = text.toRawUTF8();
    if (! utf8::isWellFormed (bytes, std::strlen (bytes)))
    {
        document.problem = "the text is not valid UTF-8";
        return document;
    }

    Checker checker (text);
    document.problem = checker.check();

    if (document.problem.isNotEmpty())
        return document;

    juce::XmlDocument parser (text);
    document.root = parser.getDocumentElement();

    if (document.root == nullptr)
    {
        document.problem = parser.getLastParseError().isNotEmpty() ? parser.getLastParseError() : "no root element";
        return document;
    }

    document.lossy = checker.lossy || parser.getLastParseError().isNotEmpty();

    if (removeTextElements (*document.root))
        document.lossy = true;

    if (const auto& repeating = checker.elementsRepeatingAttributes; ! repeating.empty())
    {
        int index = 0;
        auto next = repeating.cbegin();
        keepFirstOfEachAttribute (*document.root, index, next, repeating.cend());
    }

    return document;
}

juce::String withCharactersXmlCanHold (const juce::String& text, juce::juce_wchar replacement)
{
    // Nearly every text holds nothing to replace: it is given back as it is,
    // without a copy (the data file's load asks this of every value).
    auto allHeld = true;
    for (auto p = text.getCharPointer(); allHeld && ! p.isEmpty();)
        allHeld = canHold (p.getAndAdvance());

    if (allHeld)
        return text;

    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        result += canHold (c) ? c : replacement;
    }

    return result;
}

bool makeValuesReadBackWhenWritten (juce::XmlElement& root)
{
    bool changed = false;

    for (int i = 0; i < root.getNumAttributes(); ++i)
    {
        const auto given = root.getAttributeValue (i);
        auto value = withCharactersXmlCanHold (given, ' ');

        if (value.length() > maxReferencesInValue && referencesWhenWritten (value) > maxReferencesInValue)
            value = value.substring (0, maxReferencesInValue);

        if (value != given)
        {
            root.setAttribute (root.getAttributeName (i), value);
            changed = true;
        }
    }

    for (auto* child : root.getChildIterator())
        changed = makeValuesReadBackWhenWritten (*child) || changed;

    return changed;
}
} // namespace safeXml
