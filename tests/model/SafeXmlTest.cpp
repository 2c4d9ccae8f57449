// The check before the framework's XML parser: what it refuses, what it lets
// through as lossy, and what it lets through untouched.

#include "model/SafeXml.h"

#include "DataModelFixture.h"
#include "HostileInput.h"

#include <PelmoroBinaryData.h>

#include <gtest/gtest.h>

namespace
{
// The three outcomes a text can get from safeXml::parse, checked in the parameterised test: no
// root and a problem, a root marked lossy, or a root with lossy unset.
enum class Verdict
{
    unreadable,
    lossy, // readable, but the file needs a copy before it is replaced
    clean
};

// One parameterised case; its name becomes the test's name through the instantiation's name
// generator, so every name in cases() must be unique.
struct Case
{
    std::string name;
    std::string text;
    Verdict verdict;
};

// Lets gtest print a failing case by its name rather than dumping its text, which may be large or
// hold ill-formed bytes.
void PrintTo (const Case& c, std::ostream* out)
{
    *out << c.name;
}

// Joins count copies of piece; a count of 0 or less gives the empty string.
std::string repeated (const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// An element chain of the given depth, closed properly: <d><a>...</a></d>.
std::string closedNesting (int levels)
{
    // Levels counts the root too: 3 gives <d><a><a></a></a></d>, so closedNesting
    // (safeXml::maxDepth) is exactly as deep as the check lets through.
    return "<d>" + repeated ("<a>", levels - 1) + repeated ("</a>", levels - 1) + "</d>";
}

std::string withAttributes (int count)
{
    // Attributes named a0, a1 and so on, each with its index as value, on one empty root: 2 gives
    // <d a0="0" a1="1"/>.
    std::string text = "<d";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
    return text + "/>";
}

// A root "d" with children of different names: that many names in all.
std::string withNames (int count)
{
    // The loop starts at 1 because the root's name counts as one: 3 gives <d><e1/><e2/></d>, three
    // distinct names.
    std::string text = "<d>";
    for (int i = 1; i < count; ++i)
        text += "<e" + std::to_string (i) + "/>";
    return text + "</d>";
}

std::vector<Case> cases()
{
    // In the nesting cases the root, maxDepth - 2 levels of <a> and the self-closed <b/> make
    // maxDepth levels and pass, while one more <a> is refused, so an empty element counts as a
    // level. Markup placed after the root, such as a declaration, DOCTYPE or &#x, comes out lossy
    // where the same markup inside or before the root is unreadable.
    std::vector<Case> all {
        // Nothing to read.
        { "empty", "", Verdict::unreadable },
        { "onlyBlanks", " \r\n\t", Verdict::unreadable },
        { "onlyDeclaration", "<?xml version=\"1.0\"?>", Verdict::unreadable },
        { "plainText", "just some notes", Verdict::unreadable },
        { "textBeforeRoot", "x<d/>", Verdict::unreadable },

        // Processing instructions: the parser loops for ever on one inside an element.
        { "instructionInElementBeforeText", "<d><?pi?>z</d>", Verdict::unreadable },
        { "instructionInElement", "<d><?pi x?></d>", Verdict::unreadable },
        { "instructionBeforeRoot", "<?xml version=\"1.0\"?>\n<?style x?><d/>", Verdict::unreadable },
        { "declarationNotFirst", "<d/><?xml version=\"1.0\"?>", Verdict::lossy }, // after the root: never read
        { "unterminatedDeclaration", "<?xml version=\"1.0\"<d/>", Verdict::unreadable },

        // Declarations: entities can recurse or expand into elements.
        { "doctype", "<!DOCTYPE d><d/>", Verdict::unreadable },
        { "doctypeAfterComment", "<!-- c --><!DOCTYPE d [<!ENTITY e \"x\">]><d>&e;</d>", Verdict::unreadable },
        { "declarationInElement", "<d><!ENTITY e \"x\"></d>", Verdict::unreadable },
        { "cdataBeforeRoot", "<![CDATA[x]]><d/>", Verdict::unreadable },

        // Character references: the parser reads past the end after "&#x".
        { "hexReferenceAtEnd", "<m>&#x", Verdict::unreadable },
        { "hexDigitsAtEnd", "<m>&#x41", Verdict::unreadable },
        { "hexReferenceAtEndOfAttribute", "<m a=\"&#x\"/>", Verdict::unreadable },
        { "decimalReferenceWithoutSemicolon", "<m a=\"&#65\"/>", Verdict::unreadable },
        { "referenceWithoutDigits", "<m a=\"&#;\"/>", Verdict::unreadable },
        { "referenceWithLetters", "<m a=\"&#6a;\"/>", Verdict::unreadable },
        { "referenceToNul", "<m a=\"&#0;\"/>", Verdict::unreadable },
        { "referenceToSurrogate", "<m a=\"&#xD800;\"/>", Verdict::unreadable },
        { "referencePastUnicode", "<m a=\"&#x110000;\"/>", Verdict::unreadable },
        { "tooManyHexDigits", "<m a=\"&#x000000041;\"/>", Verdict::unreadable },
        { "tooManyDecimalDigits", "<m a=\"&#0000000000065;\"/>", Verdict::unreadable },
        { "largestReferences", "<m a=\"&#x10FFFF;&#1114111;&#x00000041;&#000000000065;\"/>", Verdict::clean },

        // Entity references: the parser takes everything up to the next ';'
        // anywhere as a name, which may hold markup.
        { "bareAmpersand", "<d a=\"R&B\" b=\"x;\"/>", Verdict::unreadable },
        { "ampersandInText", "<d>salt & pepper</d>", Verdict::unreadable },
        { "markupAsEntityName", "<d>&<x/>;</d>", Verdict::unreadable },
        { "emptyEntityName", "<d a=\"&;\"/>", Verdict::unreadable },
        { "entityWithoutSemicolon", "<d a=\"&amp\"/>", Verdict::unreadable },
        { "predefinedEntities", "<d a=\"&amp;&lt;&gt;&quot;&apos;&AMP;\"/>", Verdict::clean },
        { "unknownEntity", "<d a=\"Rock &roll; Roll\"/>", Verdict::lossy },

        // Nesting: the parser recurses once per level.
        { "deepestNesting", closedNesting (safeXml::maxDepth), Verdict::clean },
        { "oneLevelTooDeep", closedNesting (safeXml::maxDepth + 1), Verdict::unreadable },
        { "emptyElementOneLevelTooDeep", "<d>" + repeated ("<a>", safeXml::maxDepth - 2) + "<b/>"
                                             + repeated ("</a>", safeXml::maxDepth - 2) + "</d>", Verdict::clean },
        { "emptyElementTooDeep", "<d>" + repeated ("<a>", safeXml::maxDepth - 1) + "<b/>"
                                     + repeated ("</a>", safeXml::maxDepth - 1) + "</d>", Verdict::unreadable },

        // Attributes and names.
        { "mostAttributes", withAttributes (safeXml::maxAttributes), Verdict::clean },
        { "mostReferencesInAValue", "<d a=\"" + repeated ("&amp;", safeXml::maxReferencesInValue) + "\"/>", Verdict::clean },
        { "tooManyReferencesInAValue", "<d a=\"" + repeated ("&#65;", safeXml::maxReferencesInValue + 1) + "\"/>", Verdict::unreadable },
        { "mostNames", withNames (safeXml::maxNames), Verdict::clean },
        { "tooManyNames", withNames (safeXml::maxNames + 1), Verdict::unreadable },
        { "tooManyAttributes", withAttributes (safeXml::maxAttributes + 1), Verdict::unreadable },
        { "repeatedAttribute", "<kick tune=\"1\" tune=\"7\"/>", Verdict::lossy },
        { "unquotedValue", "<d a=1/>", Verdict::unreadable },
        { "attributeWithoutValue", "<d a/>", Verdict::unreadable },
        { "unterminatedValue", "<d a=\"1/></d>", Verdict::unreadable },
        { "nameStartingWithDigit", "<d 1a=\"1\"/>", Verdict::unreadable },
        { "valuesInBothQuotesAndBlanks", "<d a = '\"' b=\"'\"c='<'\t/>", Verdict::clean },

        // Structure.
        { "unclosedRoot", "<d>", Verdict::unreadable },
        { "unclosedChild", "<d><a></d>", Verdict::unreadable },
        { "endTagOfAnotherName", "<d><a></b></d>", Verdict::unreadable },
        { "endTagInOtherCase", "<d></D>", Verdict::unreadable },
        { "rootInOtherCase", "<dozuzozIzid/>", Verdict::clean }, // the readers compare the name
        { "tagWithoutName", "<d>< /></d>", Verdict::unreadable },
        { "gapBeforeName", "< d>< a/></d >", Verdict::clean },
        { "unterminatedComment", "<d><!-- x</d>", Verdict::unreadable },
        { "unterminatedCdata", "<d><![CDATA[x</d>", Verdict::unreadable },

        // Readable, but writing the tree back would lose part of the text.
        { "commentBeforeRoot", "<!-- mine --><d/>", Verdict::lossy },
        { "commentInside", "<d><a/><!-- mine --></d>", Verdict::lossy },
        { "textContent", "<d>notes</d>", Verdict::lossy },
        { "referenceInText", "<d>&amp;</d>", Verdict::lossy },
        { "cdata", "<d><![CDATA[<x/>]]></d>", Verdict::lossy },
        { "elementAfterRoot", "<d/><lost name=\"important\"/>", Verdict::lossy },
        { "textAfterRoot", "<d/>x", Verdict::lossy },
        { "anythingAfterRoot", "<d/><!DOCTYPE x><?pi?>&#x", Verdict::lossy },

        // Bytes that are not UTF-8: a sequence cut short at the very end made
        // the framework's parser read past the text.
        { "truncatedSequenceAtEnd", "<?xml version=\"1.0\"?>\xF0", Verdict::unreadable },
        { "strayContinuationByte", "<d a=\"\x80\"/>", Verdict::unreadable },
        { "validMultibyte", "<d a=\"\xC3\xA9\"/>", Verdict::clean },
        // Forms the framework's own check lets through, though a string
        // holding them writes past its buffer when copied (found by fuzzing).
        { "overlongTwoBytes", "<d a=\"a\xC1\x97" "b\"/>", Verdict::unreadable },
        { "overlongThreeBytes", "<d a=\"\xE0\x81\x81\"/>", Verdict::unreadable },
        { "overlongFourBytes", "<d a=\"\xF0\x80\x80\x80\"/>", Verdict::unreadable },
        { "encodedSurrogate", "<d a=\"\xED\xA0\x80\"/>", Verdict::unreadable },
        { "pastTheLastCodePoint", "<d a=\"\xF4\x90\x80\x80\"/>", Verdict::unreadable },
        { "lastCodePoint", "<d a=\"\xF4\x8F\xBF\xBF\"/>", Verdict::clean },

        // As written by the framework's writer.
        { "written", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<d a=\"1\">\r\n  <e b=\"&lt;x&gt; &amp; &quot;\"/>\r\n</d>\r\n",
          Verdict::clean },
    };

    // Every sample from the shared hostile input set must be refused outright, whatever its name.
    for (auto& sample : hostileInput::unreadableSamples())
        all.push_back ({ sample.name, sample.bytes, Verdict::unreadable });

    // A fixture file with a repeated attribute: readable, but lossy because later copies of the
    // attribute are dropped, as the repeated-attribute test below shows.
    all.push_back ({ "repeatedAttributeFile", hostileInput::fixture ("duplicate-attribute.xml"), Verdict::lossy });
    return all;
}

// Empty fixture: each instance reads its Case through GetParam.
class SafeXmlTest : public ::testing::TestWithParam<Case>
{
};
} // namespace

TEST_P (SafeXmlTest, Verdict)
{
    const auto& c = GetParam();
    // Bytes as a file's text reaches the readers: unchecked.
    const auto document = safeXml::parse (juce::String (juce::CharPointer_UTF8 (c.text.data()),
                                                        juce::CharPointer_UTF8 (c.text.data() + c.text.size())));

    // Unreadable means no root and a message; the two readable verdicts need a root, an empty
    // problem and a lossy flag equal to whether the case expects lossy.
    switch (c.verdict)
    {
        case Verdict::unreadable:
            EXPECT_EQ (document.root, nullptr);
            EXPECT_TRUE (document.problem.isNotEmpty());
            break;

        case Verdict::lossy:
        case Verdict::clean:
            ASSERT_NE (document.root, nullptr) << document.problem;
            EXPECT_TRUE (document.problem.isEmpty());
            EXPECT_EQ (document.lossy, c.verdict == Verdict::lossy);
            break;
    }
}

// Each case becomes its own test named after Case::name, so a failure names the text that caused
// it.
INSTANTIATE_TEST_SUITE_P (Texts, SafeXmlTest, ::testing::ValuesIn (cases()),
                          [] (const auto& info) { return info.param.name; });

//==============================================================================
TEST (SafeXml, KeepsTheFirstOfARepeatedAttributeInItsPlace)
{
    // Three tune attributes with others between them: only the first, value 1, is kept, and the
    // later ones are removed without moving var or level.
    const auto document = safeXml::parse ("<d><kick tune=\"1\" var=\"0\" tune=\"7\" level=\"3\" tune=\"9\"/></d>");
    ASSERT_NE (document.root, nullptr);
    EXPECT_TRUE (document.lossy);

    const auto* kick = document.root->getFirstChildElement();
    ASSERT_EQ (kick->getNumAttributes(), 3);
    EXPECT_EQ (kick->getAttributeName (0), "tune");
    EXPECT_EQ (kick->getAttributeValue (0), "1");
    EXPECT_EQ (kick->getAttributeName (1), "var");
    EXPECT_EQ (kick->getAttributeName (2), "level");
    // Converting to a ValueTree and back keeps that first value, so a tree built from the document
    // sees tune as 1.
    EXPECT_EQ (juce::ValueTree::fromXml (*document.root).getChild (0).createXml()->getStringAttribute ("tune"), "1");

    // Whichever elements repeat one, deep or late, and none of the others.
    const auto nested = safeXml::parse ("<d a=\"1\"><e b=\"1\"/><f c=\"1\" c=\"2\"><g d=\"1\" d=\"2\" d=\"3\"/></f>"
                                        "<h e=\"1\" e=\"2\"/><i f=\"1\"/></d>");
    ASSERT_NE (nested.root, nullptr);
    // Duplicates are dropped on every element that has them, at any depth, while elements with
    // distinct attributes come out as they went in; the single-line form without header makes the
    // expected string exact.
    EXPECT_EQ (nested.root->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               "<d a=\"1\"><e b=\"1\"/><f c=\"1\"><g d=\"1\"/></f><h e=\"1\"/><i f=\"1\"/></d>");
}

TEST (SafeXml, GivesOnlyElementsAndAttributesWithTheirValuesDecoded)
{
    // The attribute mixes a predefined entity, a hex and a decimal character reference, &amp; and
    // an upper-case &QUOT;, which all decode; the text, the reference in text and the CDATA
    // section leave no nodes.
    const auto document = safeXml::parse ("<d a=\"&lt;&#x42;&#67;&amp;&QUOT;\">text<e/>&amp;<![CDATA[c]]><f>more</f></d>");
    ASSERT_NE (document.root, nullptr);
    EXPECT_EQ (document.root->getStringAttribute ("a"), "<BC&\"");

    // Only <e/> and <f> remain as children, and the text inside f gives it no child element.
    ASSERT_EQ (document.root->getNumChildElements(), 2);
    EXPECT_TRUE (document.root->getChildElement (0)->hasTagName ("e"));
    EXPECT_EQ (document.root->getChildElement (1)->getNumChildElements(), 0);
}

TEST (SafeXml, TheFactoryDataPassesUntouched)
{
    // The data built into the program must read as not lossy and give the same tree as the
    // framework's own parser, so the check neither refuses nor alters anything in it.
    const auto text = juce::String::createStringFromData (PelmoroBinaryData::romData_xml, PelmoroBinaryData::romData_xmlSize);
    const auto document = safeXml::parse (text);
    ASSERT_NE (document.root, nullptr) << document.problem;
    EXPECT_FALSE (document.lossy);

    const auto plain = juce::parseXML (text);
    ASSERT_NE (plain, nullptr);
    EXPECT_TRUE (document.root->isEquivalentTo (plain.get(), false));
}

// Reuses the data-file fixture unchanged under a suite name of its own.
class SafeXmlDataFile : public dataModelTest::DataFileTest
{
};

TEST_F (SafeXmlDataFile, ALibraryAsTheProgramWritesItPassesUntouched)
{
    // The library the fixture writes is read back as text and must come out of toString identical,
    // so the check keeps everything in a file as the program writes it.
    writeFullLibrary();
    const auto text = dataFile.loadFileAsString();

    const auto document = safeXml::parse (text);
    ASSERT_NE (document.root, nullptr) << document.problem;
    EXPECT_FALSE (document.lossy);
    EXPECT_EQ (document.root->toString(), text);
}

// Each of these would take the parser, or a check that is not linear, far
// longer.
TEST (SafeXml, LargeHostileTextsAreDecidedQuickly)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's slowdown says nothing about how the check grows.
    GTEST_SKIP() << "timing is not measured under AddressSanitizer";
#endif
    // Six texts of a megabyte or more each: 2^20 ampersands, 2^18 copies of &amp; in one value,
    // 2^17 distinct names, 2^19 unclosed tags, a megabyte of blanks before an unterminated
    // instruction, and 2^16 comments followed by a megabyte of blanks.
    const std::string megabyte (1 << 20, ' ');
    std::string manyNames = "<d>";
    for (int i = 0; i < 1 << 17; ++i)
        manyNames += "<e" + std::to_string (i) + "/>";

    const std::string texts[] {
        "<d>" + repeated ("&", 1 << 20) + "</d>",
        "<d a=\"" + repeated ("&amp;", 1 << 18) + "\"/>",
        manyNames + "</d>",
        repeated ("<a>", 1 << 19),
        "<d>" + megabyte + "<?",
        "<d>" + repeated ("<!-- -->", 1 << 16) + "</d>" + megabyte,
    };

    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Each parse result is discarded; only the total time for all six counts, and it must stay
    // under ten seconds.
    for (const auto& text : texts)
        safeXml::parse (juce::String (text));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 10000.0);
}

// A value read as it stands can be written back as text the reader refuses:
// the tree is mended where the written file would be refused, and nowhere
// else.
TEST (SafeXmlWrittenBack, ValuesAreMendedOnlyWhereTheWrittenFileWouldBeRefused)
{
    // Limit is the most references a value may hold; in these cases Cyrillic and accented letters,
    // carets and raw greater-than signs each count as one, so a value needing more is cut to its
    // first limit characters, plain ones included.
    const auto limit = safeXml::maxReferencesInValue;
    const struct
    {
        const char* label;
        std::string value;
        int keptLength; // -1: kept whole
        std::string mended = {}; // what is kept, where not the given value or its start
    } cases[] {
        { "a raw character XML cannot hold", "a\x01" "b\x1f" "c", -1, "a b c" },
        { "U+FFFE as it stands", "a\xef\xbf\xbe" "b", -1, "a b" },
        { "tab and line breaks, written as references the reader takes", "a\tb\nc\rd", -1 },
        { "DEL and U+0085", "a\x7f" "b\xc2\x85" "c", -1 },
        { "letters of Cyrillic, at the limit", repeated ("\xd0\x96", limit), -1 },
        { "letters of Cyrillic, one past", repeated ("\xd0\x96", limit + 1), limit },
        { "carets", repeated ("^", limit + 44), limit },
        { "raw greater-than signs", repeated (">", limit + 44), limit },
        { "long, but written as it stands", repeated ("ab", limit), -1 },
        { "long, with references at the limit", repeated ("a", 100) + repeated ("\xc3\xa9", limit) + repeated ("b", 100), -1 },
        { "accented letters past the limit, after plain ones", repeated ("a", 100) + repeated ("\xc3\xa9", limit + 1), limit },
    };

    for (const auto& c : cases)
    {
        // The value is placed in the second <e> of a small document and parsed, and what parse
        // gives for it is the starting point for the mending.
        const auto document = safeXml::parse (juce::String ("<d><e/><e v=\"") + juce::String::fromUTF8 (c.value.c_str())
                                              + "\"/></d>");
        ASSERT_NE (document.root, nullptr) << c.label;
        const auto given = document.root->getChildElement (1)->getStringAttribute ("v");

        // Expected is the mended text where a case gives one, else the first keptLength
        // characters, else the value unchanged; for example each raw control character in the
        // first case becomes a blank, giving "a b c".
        const auto expected = ! c.mended.empty()  ? juce::String::fromUTF8 (c.mended.c_str())
                              : c.keptLength >= 0 ? given.substring (0, c.keptLength)
                                                  : given;
        // The function returns true exactly when it changed some value, so it must return false
        // for every case kept whole.
        EXPECT_EQ (safeXml::makeValuesReadBackWhenWritten (*document.root), expected != given) << c.label;
        const auto kept = document.root->getChildElement (1)->getStringAttribute ("v");
        EXPECT_EQ (kept, expected) << c.label;

        // Writing the mended tree and parsing it again must succeed and give the same value back,
        // which is the property the mending has to keep.
        const auto writtenAgain = safeXml::parse (document.root->toString());
        ASSERT_NE (writtenAgain.root, nullptr) << c.label << ": " << writtenAgain.problem;
        EXPECT_EQ (writtenAgain.root->getChildElement (1)->getStringAttribute ("v"), kept) << c.label;
    }
}
