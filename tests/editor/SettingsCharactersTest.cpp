#include "editor/SettingsFile.h"
#include "editor/SettingsFileWriter.h"
#include "model/SafeXml.h"
#include "ScratchFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// Whatever characters a setting holds (a MIDI device's name comes from the
// system), the file written reads back: the next start does not set it aside
// and lose every setting. A character XML cannot hold is written as U+FFFD.

namespace
{
constexpr int savedOnlyWhenAsked = -1;
const juce::String replacement = juce::String::charToString ((juce::juce_wchar) 0xfffd);

struct Case
{
    juce::String what, text, readBack;
};

juce::String character (juce::juce_wchar c)
{
    return juce::String::charToString (c);
}

std::vector<Case> characterCases()
{
    std::vector<Case> cases;

    // Every control character below U+0020: tab, line feed and carriage
    // return are kept, the others replaced.
    for (juce::juce_wchar c = 1; c < 0x20; ++c)
    {
        const bool kept = c == '\t' || c == '\n' || c == '\r';
        cases.push_back ({ "U+" + juce::String::toHexString ((int) c).paddedLeft ('0', 4),
                           "Port" + character (c) + "A", "Port" + (kept ? character (c) : replacement) + "A" });
    }

    const auto same = [] (const char* what, const juce::String& text) { return Case { what, text, text }; };
    cases.push_back (same ("U+007F", "Port" + character (0x7f) + "A"));
    cases.push_back ({ "U+FFFE", "Port" + character (0xfffe) + "A", "Port" + replacement + "A" });
    cases.push_back ({ "U+FFFF", "Port" + character (0xffff) + "A", "Port" + replacement + "A" });
    cases.push_back ({ "a lone surrogate", "Port" + character (0xd800) + "A", "Port" + replacement + "A" });
    cases.push_back (same ("U+FFFD", "Port" + replacement));
    cases.push_back (same ("accented letters", juce::CharPointer_UTF8 ("Ger\xc3\xa4t \xc3\xa9l\xc3\xa8ve \xc3\x85se")));
    cases.push_back (same ("CJK", juce::CharPointer_UTF8 ("\xe9\x9f\xb3\xe6\xba\x90")));
    cases.push_back (same ("outside the BMP", juce::CharPointer_UTF8 ("Drums \xf0\x9f\xa5\x81")));
    cases.push_back (same ("XML's own characters", "a<b>&c\"d'e &amp; &#1;"));
    cases.push_back (same ("spaces at the ends", "  Drum Out  "));
    cases.push_back ({ "every kind at once", "\x01\t" + character (0xfffe) + character (0xe9) + "\x1f",
                       replacement + "\t" + replacement + character (0xe9) + replacement });
    return cases;
}

class SettingsCharacters : public testSupport::ScratchFolderTest
{
protected:
    SettingsCharacters() : ScratchFolderTest ("settings-characters") {}

    juce::File file = folder.getChildFile ("Pelmoro.conf");
};
} // namespace

TEST_F (SettingsCharacters, AValueOfAnyCharactersReadsBackAfterSaving)
{
    for (const auto& c : characterCases())
    {
        SCOPED_TRACE (c.what);
        file.deleteFile();
        {
            SettingsFile settings (file, savedOnlyWhenAsked);
            settings.setValue ("midiOutDeviceName", c.text);
            settings.setValue ("zoom", 150);
            ASSERT_TRUE (settings.save());
        }

        EXPECT_NE (safeXml::parse (file.loadFileAsString()).root, nullptr) << file.loadFileAsString();

        SettingsFile reread (file, savedOnlyWhenAsked);
        EXPECT_EQ (reread.takeNotice(), juce::String());
        EXPECT_FALSE (reread.isLeftAlone());
        EXPECT_EQ (reread.getValue ("midiOutDeviceName"), c.readBack);
        EXPECT_EQ (reread.getIntValue ("zoom"), 150) << "the other settings are kept";
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "nothing was set aside";
    }
}

TEST_F (SettingsCharacters, AKeyOfAnyCharactersReadsBackAfterSaving)
{
    for (const auto& c : characterCases())
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (writeSettings (file, [&] {
            juce::StringPairArray values (false);
            values.set (c.text, "stored");
            values.set ("zoom", "150");
            return values;
        }()));

        SettingsFile reread (file, savedOnlyWhenAsked);
        EXPECT_EQ (reread.takeNotice(), juce::String());
        EXPECT_EQ (reread.getValue (c.readBack), "stored");
        EXPECT_EQ (reread.getIntValue ("zoom"), 150);
        EXPECT_EQ (reread.getAllProperties().size(), 2);
    }
}

// A value that is itself XML is kept as an element, as the framework keeps
// it, and one holding a character XML cannot hold still reads back. The
// element is read back as the framework reads it: written again, with
// characters beyond ASCII as references.
TEST_F (SettingsCharacters, AValueThatIsXmlIsStoredAsAnElementThatReadsBack)
{
    const Case cases[] {
        { "an element", "<STATE a=\"1\"/>", "<STATE a=\"1\"/>" },
        { "an element with a control character", "<STATE a=\"x\x01y\"/>", "<STATE a=\"x&#65533;y\"/>" },
        { "an element with an accented letter", juce::CharPointer_UTF8 ("<STATE a=\"\xc3\xa9\"/>"), "<STATE a=\"&#233;\"/>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        {
            SettingsFile settings (file, savedOnlyWhenAsked);
            settings.setValue ("state", c.text);
            ASSERT_TRUE (settings.save());
        }
        EXPECT_FALSE (file.loadFileAsString().contains ("val=")) << file.loadFileAsString();

        SettingsFile reread (file, savedOnlyWhenAsked);
        EXPECT_EQ (reread.takeNotice(), juce::String());
        EXPECT_EQ (reread.getValue ("state"), c.readBack);
    }
}
