#pragma once

// A data file in a folder of its own under the test HOME, models started on
// it, and small builders for hand-made data documents.

#include "model/DataModel.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dataModelTest
{
inline juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

inline std::vector<juce::String> texts (const std::vector<DataModel::Warning>& warnings)
{
    std::vector<juce::String> result;
    for (const auto& w : warnings)
        result.push_back (w.title + ": " + w.text);
    return result;
}

// An item element of a voice with "var" and the given attributes, in order.
inline std::unique_ptr<juce::XmlElement> item (const juce::Identifier& itemName, int var,
                                              std::initializer_list<std::pair<const char*, juce::String>> attributes = {})
{
    auto element = std::make_unique<juce::XmlElement> (itemName);
    element->setAttribute (instruments::propIDs::variation, var);
    for (const auto& [name, value] : attributes)
        element->setAttribute (juce::Identifier (name), value);
    return element;
}

// A kit element with bank, kit number, name and all ten slots on one number.
inline std::unique_ptr<juce::XmlElement> kitElement (int bank, int kitNo, const juce::String& name, int slots)
{
    auto element = std::make_unique<juce::XmlElement> (dataNodeIDs::kit);
    element->setAttribute (kits::propIDs::bank, bank);
    element->setAttribute (kits::propIDs::kitNo, kitNo);
    element->setAttribute (kits::propIDs::name, name);
    for (const auto& slot : kits::slotPropIDs())
        element->setAttribute (slot, slots);
    return element;
}

// A document root with an "instruments" and a "kits" element, both empty.
inline std::unique_ptr<juce::XmlElement> emptyDocument()
{
    auto root = std::make_unique<juce::XmlElement> (dataNodeIDs::root);
    root->createNewChildElement (dataNodeIDs::instruments);
    root->createNewChildElement (dataNodeIDs::kits);
    return root;
}

class DataFileTest : public ::testing::Test
{
protected:
    juce::File folder = testSupport::temporaryHome().getNonexistentChildFile ("datafile", "", false);
    juce::File dataFile = folder.getChildFile ("Pelmoro_Data.xml");

    void TearDown() override { folder.deleteRecursively(); }

    void writeFile (const juce::String& text)
    {
        folder.createDirectory();
        ASSERT_TRUE (dataFile.replaceWithText (text, false, false, nullptr));
    }

    void writeFile (const juce::XmlElement& document)
    {
        folder.createDirectory();
        ASSERT_TRUE (document.writeTo (dataFile));
    }

    // A model on the data file, after the data-file load only.
    std::unique_ptr<DataModel> start (DataModel::LoadResult* result = nullptr)
    {
        auto model = std::make_unique<DataModel> (dataFile);
        auto loaded = model->loadDataFile();
        if (result != nullptr)
            *result = loaded;
        return model;
    }

    // The file as a document; null when it does not parse.
    std::unique_ptr<juce::XmlElement> fileDocument() const { return juce::parseXML (dataFile); }

    // A complete library as the program writes it: every kit named, every
    // variation holding its defaults.
    void writeFullLibrary()
    {
        {
            auto model = start();
            ASSERT_TRUE (model->saveToFile());
        }
        auto model = start();
        ASSERT_TRUE (model->saveToFile());
    }
};
} // namespace dataModelTest
