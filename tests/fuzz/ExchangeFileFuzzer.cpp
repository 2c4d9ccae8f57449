// Kit and instrument files from other users: whatever a file holds, reading
// it neither crashes nor hangs, refuses anything over 64 KiB or with another
// root, and every value taken from it lies on its control's grid. The
// controls' ranges come from the input too, so the clamping is tried against
// every range and step a control could have. A kit taken from a file and
// exported again is read back by the same reader, with the same name.

#include "FuzzSupport.h"

#include "model/AtomicFile.h"
#include "model/DataModel.h"
#include "model/ExchangeFileReader.h"
#include "model/InstrumentFile.h"
#include "model/Instruments.h"
#include "model/KitFile.h"
#include "model/KitName.h"

namespace
{
const std::array<juce::Identifier, 10>& voiceElements()
{
    static const std::array<juce::Identifier, 10> names { dataNodeIDs::kick, dataNodeIDs::snare, dataNodeIDs::tomLo,
                                                          dataNodeIDs::tomHi, dataNodeIDs::hiHat, dataNodeIDs::clap,
                                                          dataNodeIDs::rimshot, dataNodeIDs::crash, dataNodeIDs::ride,
                                                          dataNodeIDs::lfo };
    return names;
}

std::unique_ptr<instruments::Instrument> makeVoice (size_t voice)
{
    switch (voice)
    {
        case 0: return std::make_unique<instruments::Kick>();
        case 1: return std::make_unique<instruments::Snare>();
        case 2: return std::make_unique<instruments::TomLo>();
        case 3: return std::make_unique<instruments::TomHi>();
        case 4: return std::make_unique<instruments::HiHat>();
        case 5: return std::make_unique<instruments::Clap>();
        case 6: return std::make_unique<instruments::Rimshot>();
        case 7: return std::make_unique<instruments::Crash>();
        case 8: return std::make_unique<instruments::Ride>();
        default: return std::make_unique<instruments::LFOs>();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1 + instruments::maxParameterCount)
        return -1;

    // Byte 0 picks the voice (or the kit file), the next bytes the controls'
    // ranges; the rest is the file.
    const auto voiceIndex = static_cast<size_t> (data[0] % 11);
    const auto* rangeBytes = data + 1;
    const auto* fileBytes = rangeBytes + instruments::maxParameterCount;
    const auto fileSize = size - 1 - instruments::maxParameterCount;

    const auto dir = fuzz::freshAppDataDir();
    const auto file = dir.getChildFile ("exchange.xml");
    file.replaceWithData (fileBytes, fileSize);

    const bool kitFileWanted = voiceIndex == 10;
    const auto expectedRoot = kitFileWanted ? juce::String ("kit") : voiceElements()[voiceIndex].toString();
    const auto read = exchangeFile::readRoot (file, expectedRoot);

    PELMORO_FUZZ_CHECK (fuzz::listFiles (dir).size() <= 1); // the input itself, when not empty
    if (read.root == nullptr)
    {
        PELMORO_FUZZ_CHECK (read.problem.isNotEmpty());
        return 0;
    }

    PELMORO_FUZZ_CHECK (fileSize <= static_cast<size_t> (exchangeFile::maxBytes));
    PELMORO_FUZZ_CHECK (read.root->getTagName() == expectedRoot);

    if (kitFileWanted)
    {
        // The name rule keeps the first characters up to its length and every
        // character a one-line attribute can hold, and blanks the rest.
        const auto given = read.root->getStringAttribute ("name");
        const auto name = kits::storableName (given);
        PELMORO_FUZZ_CHECK (name.length() == juce::jmin (given.length(), kits::maxStoredNameLength));
        for (auto p = name.getCharPointer(), q = given.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            const auto original = q.getAndAdvance();
            PELMORO_FUZZ_CHECK (c >= 32 && safeXml::canHold (c));
            PELMORO_FUZZ_CHECK (c == original || (c == ' ' && (original < 32 || ! safeXml::canHold (original))));
        }
        PELMORO_FUZZ_CHECK (kits::storableName (name) == name);

        // The kit takes the file's name and voices as an import does; its
        // export is read back by the same reader, with the same name.
        std::array<instruments::VariationList, DataModel::numVoices> lists;
        DataModel::fillVariations (lists, 1, false);
        kits::Kit kit (0, 0, false, DataModel::listPointers (lists));
        kit.name = name;
        for (int slot = 0; slot < kits::numSlots; ++slot)
        {
            auto* variation = kitFile::slotVariation (kit, slot);
            PELMORO_FUZZ_CHECK (variation != nullptr);
            if (const auto* element = read.root->getChildByName (variation->nodeType.toString()))
            {
                const instrumentFile::VoiceRanges fullRanges ((size_t) variation->getParameterCount(), { 255, 1 });
                instrumentFile::applyValues (*variation, instrumentFile::readValues (*element, *variation, fullRanges));
                variation->save (nullptr);
            }
        }

        const auto bytes = atomicFile::xmlBytes (*kitFile::makeElement (kit));
        const auto exported = dir.getChildFile ("exported.xml");
        PELMORO_FUZZ_CHECK (exported.replaceWithData (bytes.getData(), bytes.getSize()));
        const auto readAgain = exchangeFile::readRoot (exported, "kit");
        PELMORO_FUZZ_CHECK (readAgain.root != nullptr);
        PELMORO_FUZZ_CHECK (kits::storableName (readAgain.root->getStringAttribute ("name")) == name);
        return 0;
    }

    auto voice = makeVoice (voiceIndex);
    instrumentFile::VoiceRanges ranges (static_cast<size_t> (voice->getParameterCount()));
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        const int step = 1 + rangeBytes[i] % 16;
        ranges[i] = { (rangeBytes[i] / step) * step, step };
    }

    const auto values = instrumentFile::readValues (*read.root, *voice, ranges);
    PELMORO_FUZZ_CHECK (values.size() == ranges.size());
    for (size_t i = 0; i < values.size(); ++i)
        PELMORO_FUZZ_CHECK (values[i] <= ranges[i].maximum && values[i] % ranges[i].step == 0);

    instrumentFile::applyValues (*voice, values);
    for (size_t i = 0; i < values.size(); ++i)
        PELMORO_FUZZ_CHECK (voice->getParameter (static_cast<int> (i)) <= 255);
    return 0;
}
