#pragma once
// A fresh game process whose string table is empty, with a way to load a small table
// written for the test.
#include <string>

#include "engine/FileService.h"
#include "foundation/ResourceLoader.h"
#include "foundation/StringLoader.h"
#include "support/GameFixture.h"

namespace testing_support {

class TextTableTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        assetRoot = eng::FileService::instance().assetRoot();
        StringLoader::getInstance()->resetForTests();
    }
    void TearDown() override {
        StringLoader::getInstance()->resetForTests();
        eng::FileService::instance().setAssetRoot(assetRoot);
        GameTest::TearDown();
    }

    // Writes body inside a root element to a file of the temp folder and loads it.
    int loadTable(const std::string& body, const std::string& file = "texts.xml") {
        const std::string path = folder.path() + file;
        eng::FileService::instance().writeAtomic(
            path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<strings>\n" + body + "\n</strings>\n");
        return ResourceLoader::getInstance()->loadStringResource(path.c_str());
    }
    static std::string text(const char* key) { return ResourceLoader::getInstance()->getStringByKey(key); }

    std::string assetRoot;
};

}  // namespace testing_support
