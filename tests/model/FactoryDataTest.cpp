// The built-in factory data (resources/romData.xml): its form, its counts and
// that every value lies where the controls on screen can show and keep it.

#include "model/Constants.h"

#include <PelmoroBinaryData.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>

namespace
{
// The counts the factory document must hold: 100 items in each voice group and 256 kit elements.
constexpr int numFactoryVariations = 100;
constexpr int numFactoryKits = 256;

// One voice's names: its group element, its item element, the kit attribute that picks its
// variation, and the parameter list whose order its item attributes follow.
struct Voice
{
    juce::Identifier group, item, kitSlot;
    const std::vector<juce::Identifier>* parameterOrder;
};

const std::array<Voice, 10>& voices()
{
    // The instruments node must list its groups in exactly this order, checked by index. Both toms
    // share one parameter list, as do the four sample voices.
    static const std::array<Voice, 10> table { {
        { dataNodeIDs::kicks, dataNodeIDs::kick, kits::propIDs::kick, &instruments::propIdListKick },
        { dataNodeIDs::snares, dataNodeIDs::snare, kits::propIDs::snare, &instruments::propIdListSnare },
        { dataNodeIDs::tomsLo, dataNodeIDs::tomLo, kits::propIDs::tomLo, &instruments::propIdListTom },
        { dataNodeIDs::tomsHi, dataNodeIDs::tomHi, kits::propIDs::tomHi, &instruments::propIdListTom },
        { dataNodeIDs::hiHats, dataNodeIDs::hiHat, kits::propIDs::hiHat, &instruments::propIdListHiHat },
        { dataNodeIDs::claps, dataNodeIDs::clap, kits::propIDs::clap, &instruments::propIdListSample },
        { dataNodeIDs::rimshots, dataNodeIDs::rimshot, kits::propIDs::rimshot, &instruments::propIdListSample },
        { dataNodeIDs::crashes, dataNodeIDs::crash, kits::propIDs::crash, &instruments::propIdListSample },
        { dataNodeIDs::rides, dataNodeIDs::ride, kits::propIDs::ride, &instruments::propIdListSample },
        { dataNodeIDs::lfos, dataNodeIDs::lfo, kits::propIDs::lfos, &instruments::propIdListLFOs },
    } };
    return table;
}

// Builds a MemoryBlock from the embedded bytes so they can be compared whole with the output of a
// writer or of the generator.
juce::MemoryBlock embeddedBytes()
{
    return { PelmoroBinaryData::romData_xml, (size_t) PelmoroBinaryData::romData_xmlSize };
}

// Parsed once: the document is large and every test only reads it.
const juce::XmlElement* factoryDocument()
{
    // If the text fails to parse, the pointer stays null for every later call, and each test
    // asserts on that before using it.
    static const std::unique_ptr<juce::XmlElement> document =
        juce::parseXML (juce::String::createStringFromData (PelmoroBinaryData::romData_xml,
                                                            PelmoroBinaryData::romData_xmlSize));
    return document.get();
}

const juce::XmlElement* child (const juce::XmlElement* parent, const juce::Identifier& name)
{
    // Passing null through lets lookups chain, as in child (child (doc, a), b), with a single null
    // check at the end.
    return parent != nullptr ? parent->getChildByName (name) : nullptr;
}

// Names are kept in document order, so tests can check the order and not only that each name is
// present.
std::vector<juce::String> attributeNames (const juce::XmlElement& element)
{
    std::vector<juce::String> names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.push_back (element.getAttributeName (i));
    return names;
}

std::vector<juce::String> texts (const std::vector<juce::Identifier>& ids)
{
    std::vector<juce::String> result;
    for (const auto& id : ids)
        result.push_back (id.toString());
    return result;
}

// Keeps the order and drops every listed id. It is used to move level and velocity to the front or
// to the end of a voice's list.
std::vector<juce::Identifier> without (const std::vector<juce::Identifier>& order,
                                       std::initializer_list<juce::Identifier> removed)
{
    std::vector<juce::Identifier> rest;
    for (const auto& id : order)
        if (std::find (removed.begin(), removed.end(), id) == removed.end())
            rest.push_back (id);
    return rest;
}

// Takes a by value so the joined list can be built in it and returned.
std::vector<juce::Identifier> concat (std::vector<juce::Identifier> a, const std::vector<juce::Identifier>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// A plain decimal number as the writer puts it: digits only, no sign, no
// leading zero, nothing a lenient integer reading would quietly accept.
bool readDecimal (const juce::String& text, int& value)
{
    // Three digits cover every value up to 255, so "255" and a lone "0" read, while "0255", "-1",
    // " 1" and "1.0" are refused.
    if (text.isEmpty() || text.length() > 3 || ! text.containsOnly ("0123456789")
        || (text.length() > 1 && text[0] == '0'))
        return false;
    value = text.getIntValue();
    return true;
}

// Parameters stored as 0 or 1. Their text is checked directly instead of through rangeOf.
bool isSwitch (const juce::Identifier& parameter)
{
    using namespace instruments::propIDs;
    for (const auto& id : { pitchScale, velocity, reverse, lfo1Sync, lfo2Sync })
        if (parameter == id)
            return true;
    return false;
}

// By default the full byte range in steps of 1.
struct Range
{
    int max = 255;
    int step = 1;
};

// The values each control accepts (switches are tested apart).
Range rangeOf (const juce::Identifier& item, const juce::Identifier& parameter)
{
    using namespace instruments::propIDs;
    // Example: tom decay allows 0..252 in steps of 4, so a stored 250 fails the step check while
    // 248 passes. Any parameter not matched here keeps 0..255.
    if (item == dataNodeIDs::kick && parameter == eq) return { 7, 1 };
    if (item == dataNodeIDs::snare && parameter == detune) return { 240, 16 };
    if ((item == dataNodeIDs::tomLo || item == dataNodeIDs::tomHi) && parameter == decay) return { 252, 4 };
    if (item == dataNodeIDs::hiHat && (parameter == chDecay || parameter == ohDecay)) return { 250, 1 };
    if (item == dataNodeIDs::hiHat && parameter == source) return { 2, 1 };
    if (parameter == sample || parameter == lfo1Waveform || parameter == lfo2Waveform) return { 3, 1 };
    if (parameter == lfo1Destination) return { 9, 1 };
    if (parameter == lfo2Destination) return { 3, 1 };
    return {};
}

// Walks the whole tree depth-first into sets, so duplicates collapse and only distinct names are
// compared later.
void collectNames (const juce::XmlElement& element, std::set<juce::String>& elements, std::set<juce::String>& attributes)
{
    elements.insert (element.getTagName());
    for (int i = 0; i < element.getNumAttributes(); ++i)
        attributes.insert (element.getAttributeName (i));
    for (const auto* c : element.getChildIterator())
        collectNames (*c, elements, attributes);
}

// The source tree: from this file's path when the compiler gave an absolute
// one, otherwise upwards from the build folder, which normally sits inside it.
juce::File sourceRoot()
{
    // A folder counts as the source root only if it holds the generator script.
    const auto hasGenerator = [] (const juce::File& dir) {
        return dir.getChildFile ("tools/generate_rom_data.py").existsAsFile();
    };
    const juce::String thisFile (__FILE__);
    if (juce::File::isAbsolutePath (thisFile))
    {
        // Three levels up from tests/model/FactoryDataTest.cpp is the root of the tree.
        const auto root = juce::File (thisFile).getParentDirectory().getParentDirectory().getParentDirectory();
        if (hasGenerator (root))
            return root;
    }
    // Climbs until a directory is its own parent. If no ancestor holds the script, it returns a
    // File that is not a directory, which the caller asserts on.
    for (auto dir = juce::File (PELMORO_TEST_OUTPUT_DIR); dir != dir.getParentDirectory(); dir = dir.getParentDirectory())
        if (hasGenerator (dir))
            return dir;
    return {};
}

juce::String firstDifference (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    // Counts the matching leading bytes. If one block is a prefix of the other, the reported index
    // is the shorter size.
    const auto common = std::min (a.getSize(), b.getSize());
    size_t i = 0;
    while (i < common && a[i] == b[i])
        ++i;
    return "sizes " + juce::String ((juce::int64) a.getSize()) + " and " + juce::String ((juce::int64) b.getSize())
         + ", first difference at byte " + juce::String ((juce::int64) i);
}
} // namespace

TEST (FactoryData, RootHoldsInstrumentsThenKits)
{
    const auto* root = factoryDocument();
    ASSERT_NE (root, nullptr) << "the factory data does not parse";
    EXPECT_TRUE (root->hasTagName (dataNodeIDs::root.toString()));
    EXPECT_EQ (root->getNumAttributes(), 0);
    // Exactly two children in this order, with no other element allowed beside them.
    ASSERT_EQ (root->getNumChildElements(), 2);
    EXPECT_TRUE (root->getChildElement (0)->hasTagName (dataNodeIDs::instruments.toString()));
    EXPECT_TRUE (root->getChildElement (1)->hasTagName (dataNodeIDs::kits.toString()));
}

TEST (FactoryData, TenGroupsOfHundredVariationsInVoiceOrder)
{
    const auto* instrumentsNode = child (factoryDocument(), dataNodeIDs::instruments);
    ASSERT_NE (instrumentsNode, nullptr);
    ASSERT_EQ (instrumentsNode->getNumChildElements(), (int) voices().size());

    for (size_t v = 0; v < voices().size(); ++v)
    {
        const auto& voice = voices()[v];
        const auto* group = instrumentsNode->getChildElement ((int) v);
        ASSERT_NE (group, nullptr);
        EXPECT_EQ (group->getTagName(), voice.group.toString());
        EXPECT_EQ (group->getNumAttributes(), 0);
        // The nth child must carry var equal to n, written as a plain decimal, so the items sit in
        // variation order.
        ASSERT_EQ (group->getNumChildElements(), numFactoryVariations) << voice.group.toString();

        for (int n = 0; n < numFactoryVariations; ++n)
        {
            const auto* item = group->getChildElement (n);
            EXPECT_EQ (item->getTagName(), voice.item.toString());
            int var = -1;
            EXPECT_TRUE (readDecimal (item->getStringAttribute (instruments::propIDs::variation), var));
            EXPECT_EQ (var, n) << voice.item.toString();
        }
    }
}

TEST (FactoryData, ItemsCarryVarLevelVelocityFirst)
{
    using namespace instruments::propIDs;
    const auto* instrumentsNode = child (factoryDocument(), dataNodeIDs::instruments);
    ASSERT_NE (instrumentsNode, nullptr);

    int itemsWithLevelLast = 0;
    for (const auto& voice : voices())
    {
        const auto* group = child (instrumentsNode, voice.group);
        ASSERT_NE (group, nullptr);
        const auto& order = *voice.parameterOrder;
        // The usual layout is var, then level and velocity, then the voice's other parameters in
        // list order. LFO items keep var followed by their list unchanged.
        const auto usual = texts (voice.item == dataNodeIDs::lfo
                                    ? concat ({ variation }, order)
                                    : concat ({ variation, level, velocity }, without (order, { level, velocity })));
        // The other layout, with level and velocity at the end, is accepted only for a rimshot.
        const auto levelLast = texts (concat (concat ({ variation }, without (order, { level, velocity })), { level, velocity }));

        for (const auto* item : group->getChildIterator())
        {
            const auto names = attributeNames (*item);
            if (voice.item == dataNodeIDs::rimshot && names == levelLast)
                ++itemsWithLevelLast;
            else
                EXPECT_EQ (names, usual) << item->getTagName() << " " << item->getStringAttribute (variation);
        }
    }
    // One rimshot keeps the order the machine's own data has for it; readers
    // must not depend on the order.
    EXPECT_EQ (itemsWithLevelLast, 1);
}

TEST (FactoryData, EveryValueLiesInsideItsControlsRange)
{
    const auto* instrumentsNode = child (factoryDocument(), dataNodeIDs::instruments);
    ASSERT_NE (instrumentsNode, nullptr);

    for (const auto& voice : voices())
    {
        const auto* group = child (instrumentsNode, voice.group);
        ASSERT_NE (group, nullptr);
        for (const auto* item : group->getChildIterator())
        {
            const auto where = voice.item.toString() + " " + item->getStringAttribute (instruments::propIDs::variation);
            for (const auto& parameter : *voice.parameterOrder)
            {
                const auto text = item->getStringAttribute (parameter);
                // A switch must be exactly "0" or "1", not just any text that reads as a number.
                if (isSwitch (parameter))
                {
                    EXPECT_TRUE (text == "0" || text == "1") << where << " " << parameter.toString() << "=" << text;
                    continue;
                }
                int value = -1;
                const auto range = rangeOf (voice.item, parameter);
                // A missing attribute also fails here, because getStringAttribute then returns
                // empty text.
                ASSERT_TRUE (readDecimal (text, value)) << where << " " << parameter.toString() << "=" << text;
                EXPECT_LE (value, range.max) << where << " " << parameter.toString();
                // Example: snare detune 240 passes both checks, while 250 would fail the maximum
                // and 40 the step of 16.
                EXPECT_EQ (value % range.step, 0) << where << " " << parameter.toString();
            }

            // With the semitone scale on, the pitch knob only takes the semitone values.
            if (voice.item == dataNodeIDs::kick && item->getStringAttribute (instruments::propIDs::pitchScale) == "1")
            {
                // With the semitone scale on, the pitch must be one of the values in this list.
                const auto& semitones = instruments::valueListKickPitchSemitone;
                const int pitch = item->getIntAttribute (instruments::propIDs::pitch);
                EXPECT_NE (std::find (semitones.begin(), semitones.end(), pitch), semitones.end()) << where;
            }
        }
    }
}

TEST (FactoryData, FirstKickIsTheKnownOne)
{
    const auto* kicks = child (child (factoryDocument(), dataNodeIDs::instruments), dataNodeIDs::kicks);
    ASSERT_NE (kicks, nullptr);
    const auto* first = kicks->getFirstChildElement();
    ASSERT_NE (first, nullptr);

    // Pairs in document order, so both the attribute order and each value's exact text are pinned.
    const std::vector<std::pair<juce::String, juce::String>> expected {
        { "var", "0" }, { "level", "255" }, { "velocity", "1" }, { "tune", "233" }, { "pitch", "32" },
        { "pitchScale", "0" }, { "decay", "171" }, { "harmonics", "14" }, { "pulse", "18" },
        { "noise", "241" }, { "attack", "254" }, { "eq", "0" },
    };
    std::vector<std::pair<juce::String, juce::String>> actual;
    for (int i = 0; i < first->getNumAttributes(); ++i)
        actual.emplace_back (first->getAttributeName (i), first->getAttributeValue (i));
    EXPECT_EQ (actual, expected);
}

TEST (FactoryData, KitsOfTheFactoryBank)
{
    const auto* kitsNode = child (factoryDocument(), dataNodeIDs::kits);
    ASSERT_NE (kitsNode, nullptr);
    EXPECT_EQ (kitsNode->getNumAttributes(), 0);
    ASSERT_EQ (kitsNode->getNumChildElements(), numFactoryKits);

    // Each kit lists bank, kitNo and name, then one slot per voice in the order of voices().
    std::vector<juce::String> expectedNames { kits::propIDs::bank.toString(), kits::propIDs::kitNo.toString(),
                                              kits::propIDs::name.toString() };
    for (const auto& voice : voices())
        expectedNames.push_back (voice.kitSlot.toString());

    int kitNo = 0;
    for (const auto* kit : kitsNode->getChildIterator())
    {
        EXPECT_TRUE (kit->hasTagName (dataNodeIDs::kit.toString()));
        EXPECT_EQ (attributeNames (*kit), expectedNames) << "kit " << kitNo;
        // Every factory kit is in bank 3 and is numbered from 0 in document order.
        EXPECT_EQ (kit->getStringAttribute (kits::propIDs::bank), "3");
        EXPECT_EQ (kit->getStringAttribute (kits::propIDs::kitNo), juce::String (kitNo));

        const auto name = kit->getStringAttribute (kits::propIDs::name);
        // Names must be 3 to 8 printable ASCII characters.
        EXPECT_TRUE (name.length() >= 3 && name.length() <= 8) << "kit " << kitNo << " \"" << name << "\"";
        for (auto c : name)
            EXPECT_TRUE (c >= 0x20 && c < 0x7F) << "kit " << kitNo << " \"" << name << "\"";

        for (const auto& voice : voices())
        {
            int number = -1;
            const auto text = kit->getStringAttribute (voice.kitSlot);
            ASSERT_TRUE (readDecimal (text, number)) << "kit " << kitNo << " " << voice.kitSlot.toString() << "=" << text;
            // Each slot number must index one of the voice's 100 factory variations.
            EXPECT_LT (number, numFactoryVariations) << "kit " << kitNo << " " << voice.kitSlot.toString();
        }
        ++kitNo;
    }
}

TEST (FactoryData, KitZeroIsHomeBaseOnVariationZero)
{
    // child returns the first kit element, so this is kit 0.
    const auto* kit = child (child (factoryDocument(), dataNodeIDs::kits), dataNodeIDs::kit);
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->getStringAttribute (kits::propIDs::name), "HomeBase");
    EXPECT_EQ (kit->getStringAttribute (kits::propIDs::kitNo), "0");
    for (const auto& voice : voices())
        EXPECT_EQ (kit->getStringAttribute (voice.kitSlot), "0") << voice.kitSlot.toString();
}

TEST (FactoryData, EveryNameIsOneOfTheSharedConstants)
{
    const auto* root = factoryDocument();
    ASSERT_NE (root, nullptr);
    std::set<juce::String> elements, attributes;
    collectNames (*root, elements, attributes);

    // The fixed names, plus each voice's group, item, kit slot and every parameter id.
    std::set<juce::String> knownElements { dataNodeIDs::root.toString(), dataNodeIDs::instruments.toString(),
                                           dataNodeIDs::kits.toString(), dataNodeIDs::kit.toString() };
    std::set<juce::String> knownAttributes { instruments::propIDs::variation.toString() };
    for (const auto& voice : voices())
    {
        knownElements.insert (voice.group.toString());
        knownElements.insert (voice.item.toString());
        knownAttributes.insert (voice.kitSlot.toString());
        for (const auto& id : *voice.parameterOrder)
            knownAttributes.insert (id.toString());
    }
    for (const auto& id : { kits::propIDs::bank, kits::propIDs::kitNo, kits::propIDs::name })
        knownAttributes.insert (id.toString());

    for (const auto& name : elements)
        EXPECT_EQ (knownElements.count (name), 1u) << "element " << name;
    for (const auto& name : attributes)
        EXPECT_EQ (knownAttributes.count (name), 1u) << "attribute " << name;
    // Comparing the sizes as well requires every known element to appear, not only that no unknown
    // one does. Attributes get no such check.
    EXPECT_EQ (elements.size(), knownElements.size());
}

// Stored back by the program's writer, the factory data comes out unchanged:
// it is laid out exactly as the data file is.
TEST (FactoryData, TextIsLaidOutAsTheDataFileWriterWritesIt)
{
    const auto* root = factoryDocument();
    ASSERT_NE (root, nullptr);
    // Writes with the default TextFormat and compares the bytes, so spacing, attribute order and
    // line ends must all match.
    juce::MemoryOutputStream written;
    root->writeTo (written, juce::XmlElement::TextFormat());
    const auto original = embeddedBytes();
    EXPECT_TRUE (written.getMemoryBlock() == original) << firstDifference (written.getMemoryBlock(), original);
}

TEST (FactoryData, GeneratorReproducesTheCommittedFile)
{
    const auto root = sourceRoot();
    // The test fails rather than skips when the source tree or the script cannot be found.
    ASSERT_TRUE (root.isDirectory()) << "source tree not found from " << __FILE__;

    juce::ChildProcess generator;
    // Runs the generator through python3 with --stdout and captures its standard output.
    ASSERT_TRUE (generator.start (juce::StringArray { "python3", root.getChildFile ("tools/generate_rom_data.py").getFullPathName(), "--stdout" },
                                  juce::ChildProcess::wantStdOut))
        << "python3 could not be started";

    juce::MemoryOutputStream output;
    char buffer[8192];
    // Reads in 8192-byte pieces until the process returns no more bytes, draining the output
    // before waiting for the process to end.
    for (int n; (n = generator.readProcessOutput (buffer, (int) sizeof (buffer))) > 0;)
        output.write (buffer, (size_t) n);
    // Waits up to 30 seconds and requires a zero exit code.
    ASSERT_TRUE (generator.waitForProcessToFinish (30000));
    ASSERT_EQ (generator.getExitCode(), 0u);

    const auto generated = output.getMemoryBlock();
    juce::MemoryBlock committed;
    ASSERT_TRUE (root.getChildFile ("resources/romData.xml").loadFileAsData (committed));
    // The first check ties the script to the committed file, the second ties the committed file to
    // the bytes built into the test, so a stale embedded copy is told apart from a stale
    // generator.
    EXPECT_TRUE (generated == committed) << firstDifference (generated, committed);
    EXPECT_TRUE (generated == embeddedBytes()) << "the build embeds an older romData.xml: "
                                               << firstDifference (generated, embeddedBytes());
}
