// A musician's whole library - every parameter of every variation, every
// kit's name and numbers - stored, written, and read back by a fresh start.

#include "DataModelFixture.h"

using namespace dataModelTest;

namespace
{
// A name of 0 to 11 characters, so it can be empty. The characters mix XML's own characters with
// non-ASCII ones, and are picked by character index, not by byte.
juce::String randomName (juce::Random& random)
{
    static const juce::String characters = juce::CharPointer_UTF8 ("abcXYZ09 &<>\"'/\xc3\xa4\xc3\x9f\xe2\x82\xac");
    juce::String name;
    const int length = random.nextInt (12);
    for (int i = 0; i < length; ++i)
        name += juce::String::charToString (characters[random.nextInt (characters.length())]);
    return name;
}
} // namespace

TEST_F (DataFileTest, AFullLibraryComesBackValueForValue)
{
    // A fixed seed, so a failing value comes back the same on every run.
    juce::Random random (20240601);
    // Indexed as [voice][variation][parameter] for the ten voices.
    std::vector<std::vector<std::vector<int>>> stored (10);
    std::vector<juce::String> names;
    std::vector<std::array<std::uint8_t, kits::numSlots>> numbers;

    {
        auto model = std::make_unique<DataModel> (dataFile);
        model->loadFromFile();

        for (size_t voice = 0; voice < 10; ++voice)
        {
            for (auto& variation : model->userVariations[voice])
            {
                for (int p = 0; p < variation->getParameterCount(); ++p)
                    variation->setParameter (p, (std::uint8_t) random.nextInt (256));
                // The values recorded are read back through getStoredValue after the save, so the
                // expected data is what was stored, not only what was set.
                variation->save (nullptr);

                std::vector<int> values;
                for (int p = 0; p < variation->getParameterCount(); ++p)
                    values.push_back (variation->getStoredValue (p));
                stored[voice].push_back (values);
            }
        }

        for (int i = 0; i < DataModel::numUserKits; ++i)
        {
            auto& kit = *model->kitList[(size_t) i];
            kit.name = randomName (random);
            for (auto& number : kit.variationNumbers)
                number = (std::uint8_t) random.nextInt (256);
            kit.save();
            names.push_back (kit.name);
            numbers.push_back (kit.variationNumbers);
        }

        ASSERT_TRUE (model->saveToFile());
    }

    auto model = std::make_unique<DataModel> (dataFile);
    const auto result = model->loadFromFile();
    EXPECT_TRUE (result.warnings.empty());
    EXPECT_FALSE (result.firstRunPromptDue);

    for (size_t voice = 0; voice < 10; ++voice)
    {
        // Every voice must come back with all 256 variations.
        ASSERT_EQ (model->userVariations[voice].size(), 256u);
        for (size_t v = 0; v < 256; ++v)
        {
            const auto& variation = *model->userVariations[voice][v];
            ASSERT_FALSE (variation.isDirty()) << "voice " << voice << " variation " << v;
            for (int p = 0; p < variation.getParameterCount(); ++p)
            {
                ASSERT_EQ (variation.getStoredValue (p), stored[voice][v][(size_t) p]) << "voice " << voice << " variation " << v << " parameter " << p;
                // Both the stored value and the current parameter must match, and no variation may
                // be left dirty after the load.
                ASSERT_EQ (variation.getParameter (p), stored[voice][v][(size_t) p]) << "voice " << voice << " variation " << v << " parameter " << p;
            }
        }
    }

    for (int i = 0; i < DataModel::numUserKits; ++i)
    {
        const auto& kit = *model->kitList[(size_t) i];
        ASSERT_EQ (kit.name, names[(size_t) i]) << i;
        ASSERT_EQ (kit.variationNumbers, numbers[(size_t) i]) << i;
        ASSERT_FALSE (kit.isDirty());
    }

    // And the library is written back byte for byte.
    const auto written = bytesOf (dataFile);
    ASSERT_TRUE (model->saveToFile());
    // A second save of the unchanged library that was just loaded must reproduce the file exactly.
    EXPECT_EQ (bytesOf (dataFile), written);
}
