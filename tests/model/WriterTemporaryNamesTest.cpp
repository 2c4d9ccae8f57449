// The writer's temporary files: hidden, never with an import's extension,
// short enough wherever the target's name fits, and cleared when stale in
// both the current and the earlier naming.

#include "model/AtomicFile.h"
#include "model/Utf8.h"

#include "ScratchFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// The real calls, noting the name each temporary file had when it was
// renamed into place.
struct NotingCalls : atomicFile::SystemCalls
{
    std::vector<juce::String> temporaries;
    bool failRename = false;

    int rename (const char* from, const char* to) override
    {
        temporaries.push_back (juce::File (juce::String::fromUTF8 (from)).getFileName());
        if (failRename)
        {
            errno = EIO;
            return -1;
        }
        return SystemCalls::rename (from, to);
    }
};

class WriterTemporaries : public testSupport::ScratchFolderTest
{
protected:
    WriterTemporaries() : ScratchFolderTest ("writer-temporaries") {}

    void TearDown() override
    {
        atomicFile::setSystemCalls (nullptr);
        ScratchFolderTest::TearDown();
    }

    // The temporary name a write to the target uses, taken from a write
    // whose rename fails (so nothing is left of it).
    juce::String temporaryNameOf (const juce::File& target)
    {
        NotingCalls calls;
        calls.failRename = true;
        atomicFile::setSystemCalls (&calls);
        atomicFile::write (target, juce::String ("x"));
        atomicFile::setSystemCalls (nullptr);
        return calls.temporaries.empty() ? juce::String() : calls.temporaries.front();
    }
};

std::size_t bytesIn (const juce::String& name)
{
    return name.getNumBytesAsUTF8();
}

// A name of exactly the given UTF-8 length: the filler character repeated,
// then ASCII up to the length, then the extension.
juce::String nameOfLength (std::size_t length, const char* filler, const char* extension)
{
    const std::string fill (filler), ext (extension);
    std::string name;
    while (name.size() + fill.size() + ext.size() <= length)
        name += fill;
    while (name.size() + ext.size() < length)
        name += "a";
    return juce::String::fromUTF8 ((name + ext).c_str());
}
} // namespace

TEST_F (WriterTemporaries, ANameOfEveryValidLengthIsWrittenWithATemporaryThatFits)
{
    struct Case
    {
        std::size_t length;
        const char* filler;
        const char* extension;
    };

    const Case cases[] {
        { 1, "a", "" },         { 16, "a", ".xml" },     { 200, "a", ".pelmkit" }, { 242, "a", ".pelmkit" },
        { 243, "a", ".pelmkit" }, { 250, "a", ".midnam" }, { 255, "a", ".pelmkit" }, { 255, "a", "" },
        // Two-, three- and four-byte characters up to the last byte the name may hold.
        { 255, "\xc3\xa9", ".pelmkit" }, { 254, "\xe2\x82\xac", ".xml" }, { 255, "\xe2\x82\xac", ".xml" },
        { 253, "\xf0\x9f\xa5\x81", ".pelmsnare" }, { 255, "\xf0\x9f\xa5\x81", "" },
    };

    for (const auto& c : cases)
    {
        const auto name = nameOfLength (c.length, c.filler, c.extension);
        SCOPED_TRACE (name);
        ASSERT_EQ (bytesIn (name), c.length);

        const auto target = folder.getChildFile (name);
        NotingCalls calls;
        atomicFile::setSystemCalls (&calls);
        const auto result = atomicFile::write (target, juce::String ("kit ") + juce::String ((int) c.length));
        atomicFile::setSystemCalls (nullptr);

        ASSERT_TRUE (result) << result.problem;
        EXPECT_EQ (target.loadFileAsString(), "kit " + juce::String ((int) c.length));
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file is left";

        ASSERT_EQ (calls.temporaries.size(), 1u);
        const auto temporary = calls.temporaries.front();
        const std::string raw (temporary.toRawUTF8());
        EXPECT_TRUE (temporary.startsWith (".")) << "hidden";
        if (juce::String (c.extension).isNotEmpty())
            EXPECT_FALSE (temporary.endsWithIgnoreCase (c.extension)) << "no import's extension";
        EXPECT_LE (raw.size(), std::max<std::size_t> (c.length, 64)) << "no longer than the target's own name";
        EXPECT_LE (raw.size(), (std::size_t) NAME_MAX);
        EXPECT_TRUE (utf8::isWellFormed (raw.data(), raw.size())) << "no character is split";
        EXPECT_TRUE (atomicFile::isTemporaryNameOf (target, temporary));

        target.deleteFile();
    }
}

// An export killed part-way leaves a file no chooser for kits, instruments
// or patch names offers, whatever the case of the extension.
TEST_F (WriterTemporaries, ALeftoverIsNeverOfferedByAnImportChooser)
{
    for (const auto* name : { "Kit.pelmkit", "Snare.PELMSNARE", "names.midnam", "Pelmoro_Data.xml" })
    {
        SCOPED_TRACE (name);
        const auto target = folder.getChildFile (name);
        const auto temporary = temporaryNameOf (target);
        ASSERT_TRUE (temporary.isNotEmpty());

        const auto wildcard = "*" + target.getFileExtension();
        juce::WildcardFileFilter chooserFilter (wildcard, {}, "import");
        EXPECT_FALSE (chooserFilter.isFileSuitable (folder.getChildFile (temporary))) << temporary;
        EXPECT_TRUE (chooserFilter.isFileSuitable (target));
    }
}

// Leftovers of interrupted stores, in the naming of this and of earlier
// versions, go once they are a minute old; nothing else does, and no link.
TEST_F (WriterTemporaries, StaleTemporariesOfBothNamingsAreRemovedAndNothingElse)
{
    const auto dataFile = folder.getChildFile ("Pelmoro_Data.xml");
    const auto mapFile = folder.getChildFile ("Pelmoro_Midimap.xml");
    const auto longTarget = folder.getChildFile (nameOfLength (250, "\xe2\x82\xac", ".conf"));

    std::vector<juce::String> stale { temporaryNameOf (dataFile), temporaryNameOf (mapFile), temporaryNameOf (longTarget),
                                      "Pelmoro_Data_temp1a2b3c4d.xml", "Pelmoro_Midimap_tempf.xml" };
    std::vector<juce::String> kept { "Pelmoro_Data.xml.bak", "Pelmoro_Data.xml.bak2", ".Pelmoro_Data.xml",
                                     ".Pelmoro_Data.xml.temp-", ".Pelmoro_Data.xml.temp-1a2b3c4", ".Pelmoro_Data.xml.temp-1a2b3c4d5",
                                     ".Pelmoro_Data.xml.temp-1A2B3C4D", ".Pelmoro_Data.xml.temp-1a2b3c4g", ".Other.xml.temp-1a2b3c4d",
                                     ".Pelmoro_Data.xml.temp-1a2b3c4d.keep", "Pelmoro_Data_tempXYZ.xml", "Kit.pelmkit",
                                     temporaryNameOf (folder.getChildFile ("Kit.pelmkit")) };

    for (const auto& name : stale)
        ASSERT_TRUE (name.isNotEmpty());

    // Through the writer: JUCE's own writes fail on the longest names.
    const auto writeOld = [this] (const juce::String& name, const juce::String& text) {
        const auto file = folder.getChildFile (name);
        return atomicFile::write (file, text).written && file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (2));
    };

    for (const auto& name : stale)
        ASSERT_TRUE (writeOld (name, "half a library")) << name;
    for (const auto& name : kept)
        ASSERT_TRUE (writeOld (name, "not ours")) << name;

    // A store in progress, and a link that looks like a leftover.
    const auto fresh = folder.getChildFile (temporaryNameOf (dataFile));
    ASSERT_TRUE (fresh.replaceWithText ("a store in progress"));
    const auto linkTarget = folder.getChildFile ("elsewhere.txt");
    ASSERT_TRUE (writeOld ("elsewhere.txt", "the user's"));
    const auto link = folder.getChildFile (temporaryNameOf (mapFile));
    ASSERT_EQ (::symlink ("elsewhere.txt", link.getFullPathName().toRawUTF8()), 0);

    EXPECT_EQ (atomicFile::removeStaleTemporaries ({ dataFile, mapFile, longTarget }, juce::RelativeTime::minutes (1)),
               (int) stale.size());

    for (const auto& name : stale)
        EXPECT_FALSE (folder.getChildFile (name).exists()) << name;
    for (const auto& name : kept)
        EXPECT_EQ (folder.getChildFile (name).loadFileAsString(), "not ours") << name;
    EXPECT_TRUE (fresh.existsAsFile());
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (linkTarget.loadFileAsString(), "the user's");
}
