/*
 * Checks how sprite frames enter the cache and what lookups give back. Frames come from XML lists
 * or direct registration, and whole images from registered sizes or PNG headers. The fixture
 * points the asset root at a temporary folder, into which the tests write small files that they
 * then load by relative path. find() and contains() stay silent about a miss, while resolve() and
 * resolveImage() answer with a placeholder and note the name in one shared list of misses. Cache,
 * stage and asset root are process-wide, so they are put back after each test.
 */
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileService.h"
#include "engine/Stage.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

class FrameCache : public ::testing::Test {
protected:
    void SetUp() override {
        Stage::instance().reset();
        SpriteFrameCache::instance().reset();
        // Saved before the next line replaces it, as TearDown needs it to undo the change.
        savedRoot_ = FileService::instance().assetRoot();
        FileService::instance().setAssetRoot(dir_.path());
    }
    void TearDown() override {
        // Runs while dir_ still exists, since fixture members are destroyed after TearDown, so the
        // service is not left pointing at a removed folder.
        FileService::instance().setAssetRoot(savedRoot_);
        SpriteFrameCache::instance().reset();
        Stage::instance().reset();
    }
    // Writes a file below the temporary folder, making subfolders such as pvr/ as needed and
    // replacing a file of the same name. Paths are joined as plain text, so dir_.path() has to end
    // in a separator.
    void write(const std::string& name, const std::string& text) {
        const std::filesystem::path full = dir_.path() + name;
        std::filesystem::create_directories(full.parent_path());
        // Binary mode keeps the bytes of the PNG headers unchanged on platforms that translate
        // line ends. The stream is a temporary that closes at the end of the statement, so the
        // file is complete before anything loads it.
        std::ofstream(full, std::ios::binary) << text;
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }

    testing_support::TempFolder dir_;
    std::string savedRoot_;
};

// Each frame covers one variation: btn.png has only the required attributes, coin.png adds an
// original size and an offset, and the last two spell the rotated flag as "1" and as "false".
const char* kGoodList = R"(<?xml version="1.0" encoding="UTF-8"?>
<frames texture="public_1.pvr.ccz">
  <frame name="btn.png" x="2" y="4" w="40" h="30"/>
  <frame name="coin.png" x="50" y="0" w="20" h="18" ow="24" oh="22" ox="1.5" oy="-2"/>
  <frame name="tall.png" x="80" y="10" w="10" h="60" rotated="1"/>
  <frame name="flat.png" x="0" y="100" w="16" h="8" rotated="false"/>
</frames>
)";

struct FrameCase {
    const char* name;
    Size original;
    Rect rect;
    Vec2 offset;
    bool rotated;
};

TEST_F(FrameCache, GoodFileRegistersEveryFrameWithItsFields) {
    write("pvr/public_1.plist", kGoodList);
    ASSERT_TRUE(cache().addFramesWithFile("pvr/public_1.plist"));
    // Without ow and oh the original size is w by h, so btn.png gives 40 x 30. For coin.png they
    // give 24 x 22, while the rectangle stays 20 x 18. The rotated tall.png keeps its rectangle as
    // written, 10 x 60, with the sides not swapped.
    const FrameCase cases[] = {
        {"btn.png", Size(40, 30), Rect(2, 4, 40, 30), Vec2(0, 0), false},
        {"coin.png", Size(24, 22), Rect(50, 0, 20, 18), Vec2(1.5f, -2), false},
        {"tall.png", Size(10, 60), Rect(80, 10, 10, 60), Vec2(0, 0), true},
        {"flat.png", Size(16, 8), Rect(0, 100, 16, 8), Vec2(0, 0), false},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = cache().find(c.name);
        // The null check ends the test at once, because the lines below read through the pointer.
        ASSERT_TRUE(f);
        EXPECT_EQ(c.name, f->name);
        EXPECT_EQ(c.original, f->originalSize);
        EXPECT_EQ(c.rect, f->textureRect);
        EXPECT_EQ(c.offset, f->offset);
        EXPECT_EQ(c.rotated, f->rotated);
        EXPECT_FALSE(f->placeholder);
        // The list names only public_1.pvr.ccz; the folder in front is that of the list itself.
        EXPECT_EQ("pvr/public_1.pvr.ccz", f->textureFile);
    }
    EXPECT_TRUE(cache().missingNames().empty());
}

// One list, an optional override and the texture path expected from them. The last two members
// decide which pictures really exist on disk, since the choice depends on that.
struct TextureCase {
    const char* label;
    const char* path;
    const char* rootAttr;  // null: no texture attribute
    const char* override;  // passed to addFramesWithFile, "" for none
    const char* expected;
    bool overrideExists = true;  // the override's file is under the asset root
    const char* namedFile = "";  // a picture written under the asset root, "" for none
};

TEST_F(FrameCache, TextureFileFollowsAttributeFolderAndOverride) {
    // An override whose file is missing is dropped only if the list names a picture that exists.
    // With pvr/g.pvr.ccz absent and pvr/g.png written, g.png is used; for i.plist neither exists
    // and the override stays. For h.plist the picture exists, but the list does not name it, so
    // the override stays too.
    const TextureCase cases[] = {
        {"relative to the list's folder", "pvr/a.plist", "a.pvr.ccz", "", "pvr/a.pvr.ccz"},
        {"list at the root", "b.plist", "b.pvr.ccz", "", "b.pvr.ccz"},
        {"absolute attribute stays", "pvr/c.plist", "/abs/c.png", "", "/abs/c.png"},
        {"no attribute: png beside the list", "pvr/d.plist", nullptr, "", "pvr/d.png"},
        {"override wins", "pvr/e.plist", "e.pvr.ccz", "pvr/other.pvr.ccz", "pvr/other.pvr.ccz"},
        {"a missing override gives way to the list's picture", "pvr/g.plist", "g.png", "pvr/g.pvr.ccz", "pvr/g.png",
         false, "pvr/g.png"},
        {"a missing override stays when the list's picture is missing too", "pvr/i.plist", "i.png", "pvr/i.pvr.ccz",
         "pvr/i.pvr.ccz", false},
        {"a missing override stays without an attribute", "pvr/h.plist", nullptr, "pvr/h.pvr.ccz", "pvr/h.pvr.ccz",
         false, "pvr/h.png"},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The first test is for a non-empty string, not for null: "" means that no override is
        // given.
        if (*c.override && c.overrideExists) write(c.override, "texture");
        if (*c.namedFile) write(c.namedFile, "picture");
        std::string root = c.rootAttr ? std::string("<frames texture=\"") + c.rootAttr + "\">" : "<frames>";
        write(c.path, root + "<frame name=\"f.png\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></frames>");
        // Each pass registers f.png again and the newer frame replaces the older, so the lookup
        // below sees the list just loaded without a reset in between.
        ASSERT_TRUE(cache().addFramesWithFile(c.path, c.override));
        EXPECT_EQ(c.expected, cache().find("f.png")->textureFile);
    }
}

TEST_F(FrameCache, AbsolutePathIsReadAsGiven) {
    write("abs.plist", "<frames><frame name=\"z.png\" x=\"0\" y=\"0\" w=\"7\" h=\"9\"/></frames>");
    // With the root moved to a folder that does not exist, the load can succeed only if the
    // absolute path is used without the root in front.
    FileService::instance().setAssetRoot("/nonexistent-root/");
    ASSERT_TRUE(cache().addFramesWithFile(dir_.path() + "abs.plist"));
    EXPECT_EQ(Size(7, 9), cache().find("z.png")->originalSize);
}

TEST_F(FrameCache, EmptyFrameListIsValidAndRegistersNothing) {
    write("empty.plist", "<frames texture=\"t.png\"/>");
    // An empty list counts as success, unlike an empty file, which is rejected below.
    EXPECT_TRUE(cache().addFramesWithFile("empty.plist"));
    // The texture's name must not turn into a frame name.
    EXPECT_FALSE(cache().contains("t.png"));
}

struct BadCase {
    const char* label;
    const char* text;
};

// Loading is all or nothing: one bad entry rejects the entire list, even when a valid frame comes
// before it.
TEST_F(FrameCache, MalformedFileRegistersNothing) {
    // Each list starts with a good frame so that a partial registration would show.
    const std::string good = "<frame name=\"good.png\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"/>";
    // The @ marks where the good frame is put in. For example, "missing w" becomes a list of
    // good.png followed by b.png without its width. The unclosed list writes the frame out itself,
    // and texts without the mark are used as they stand.
    const BadCase cases[] = {
        {"not xml", "this is not xml"},
        {"unclosed root", "<frames><frame name=\"good.png\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"/>"},
        {"wrong root", "<plist>@</plist>"},
        {"missing name", "<frames>@<frame x=\"0\" y=\"0\" w=\"4\" h=\"4\"/></frames>"},
        {"empty name", "<frames>@<frame name=\"\" x=\"0\" y=\"0\" w=\"4\" h=\"4\"/></frames>"},
        {"missing w", "<frames>@<frame name=\"b.png\" x=\"0\" y=\"0\" h=\"4\"/></frames>"},
        {"missing y", "<frames>@<frame name=\"b.png\" x=\"0\" w=\"4\" h=\"4\"/></frames>"},
        {"number with junk", "<frames>@<frame name=\"b.png\" x=\"0\" y=\"0\" w=\"4px\" h=\"4\"/></frames>"},
        {"negative height", "<frames>@<frame name=\"b.png\" x=\"0\" y=\"0\" w=\"4\" h=\"-1\"/></frames>"},
        {"zero original width", "<frames>@<frame name=\"b.png\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" ow=\"0\"/></frames>"},
        {"bad offset", "<frames>@<frame name=\"b.png\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" ox=\"left\"/></frames>"},
        {"bad rotated flag",
         "<frames>@<frame name=\"b.png\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" rotated=\"yes\"/></frames>"},
        {"unknown child", "<frames>@<image name=\"b.png\"/></frames>"},
        {"empty file", ""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::string text = c.text;
        auto at = text.find('@');
        // Replaces the first mark only; no case has more than one.
        if (at != std::string::npos) text.replace(at, 1, good);
        write("bad.plist", text);
        EXPECT_FALSE(cache().addFramesWithFile("bad.plist"));
        // The cache is not reset between cases, so a frame that slipped in would also fail the
        // cases after it.
        EXPECT_FALSE(cache().contains("good.png"));
        EXPECT_FALSE(cache().contains("b.png"));
    }
}

TEST_F(FrameCache, MissingFileReturnsFalseAndLeavesEarlierFrames) {
    cache().addSpriteFrame("kept.png", Size(5, 6));
    EXPECT_FALSE(cache().addFramesWithFile("pvr/none.plist"));
    EXPECT_TRUE(cache().contains("kept.png"));
    // A list that cannot be read is reported by the return value alone; it does not count as a
    // missing frame.
    EXPECT_TRUE(cache().missingNames().empty());
}

TEST_F(FrameCache, LaterFrameOfTheSameNameReplacesTheEarlierOne) {
    write("one.plist", "<frames><frame name=\"dup.png\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/></frames>");
    // Holds the name twice, so one load covers both replacing a frame from an earlier list and
    // replacing one within the same list. The last entry, 30 x 20, wins.
    write("two.plist",
          "<frames><frame name=\"dup.png\" x=\"0\" y=\"0\" w=\"10\" h=\"10\"/>"
          "<frame name=\"dup.png\" x=\"1\" y=\"1\" w=\"30\" h=\"20\"/></frames>");
    ASSERT_TRUE(cache().addFramesWithFile("one.plist"));
    // Held across the second load to show that replacing puts in a new frame and does not edit the
    // old one in place.
    auto first = cache().find("dup.png");
    ASSERT_TRUE(cache().addFramesWithFile("two.plist"));
    EXPECT_EQ(Size(30, 20), cache().find("dup.png")->originalSize);
    // Neither list has a texture attribute, so the path is the list's own name with .png, which
    // also shows that the frame comes from the second list.
    EXPECT_EQ("two.png", cache().find("dup.png")->textureFile);
    // Whoever held the old frame keeps it unchanged.
    EXPECT_EQ(Size(10, 10), first->originalSize);
}

TEST_F(FrameCache, DirectRegistrationUsesTheSizeAsWholeRectangle) {
    cache().addSpriteFrame("direct.png", Size(12, 34));
    auto f = cache().find("direct.png");
    ASSERT_TRUE(f);
    EXPECT_EQ(Size(12, 34), f->originalSize);
    EXPECT_EQ(Rect(0, 0, 12, 34), f->textureRect);
    // An empty texture path marks a frame that has a size but no picture behind it; it is still no
    // placeholder.
    EXPECT_TRUE(f->textureFile.empty());
    EXPECT_FALSE(f->placeholder);
}

TEST_F(FrameCache, MissingFrameResolvesToPlaceholderAndIsRecordedOnce) {
    cache().addSpriteFrame("here.png", Size(3, 3));
    EXPECT_EQ(Size(3, 3), cache().resolve("here.png")->originalSize);
    // gone_1.png is asked for twice and here.png exists, so five lookups must leave three names,
    // in the order of their first miss.
    const char* asked[] = {"gone_1.png", "gone_2.png", "gone_1.png", "here.png", "gone_3.png"};
    for (const char* name : asked) {
        auto f = cache().resolve(name);
        ASSERT_TRUE(f);
        if (std::string(name) != "here.png") {
            EXPECT_TRUE(f->placeholder) << name;
            EXPECT_EQ(SpriteFrameCache::kPlaceholderSize, f->originalSize) << name;
        }
    }
    EXPECT_EQ((std::vector<std::string>{"gone_1.png", "gone_2.png", "gone_3.png"}), cache().missingNames());
    cache().clearMissingNames();
    EXPECT_TRUE(cache().missingNames().empty());
    // After clearing, a miss is recorded again.
    cache().resolve("gone_2.png");
    EXPECT_EQ(std::vector<std::string>{"gone_2.png"}, cache().missingNames());
}

TEST_F(FrameCache, PlainLookupsRecordNothing) {
    EXPECT_FALSE(cache().find("nope.png"));
    EXPECT_FALSE(cache().contains("nope.png"));
    EXPECT_TRUE(cache().missingNames().empty());
}

// A placeholder must not stick to the name it was given for: late.png misses first, and once
// registered it resolves to 8 x 9.
TEST_F(FrameCache, FramesRegisteredLaterAreFoundByLaterResolves) {
    EXPECT_TRUE(cache().resolve("late.png")->placeholder);
    cache().addSpriteFrame("late.png", Size(8, 9));
    EXPECT_EQ(Size(8, 9), cache().resolve("late.png")->originalSize);
}

// A minimal PNG start: signature and IHDR with the given size.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The length is given because the text starts with a zero byte; without it the string would
    // come out empty. The value 0x0d is 13, the size of the IHDR data: four bytes each for width
    // and height, and the five added at the end.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the highest byte first, hence the shifts from 24 down to 0. A width
    // of 300 is 0x012C and gives the bytes 00 00 01 2C.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
    // The text stops after these bytes, with no checksum or pixel data, so the size has to be
    // found from the header alone.
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

TEST_F(FrameCache, ImageSizeComesFromRegistryThenPngHeaderElsePlaceholder) {
    write("LoadingLogo.png", pngHeader(300, 120));
    // 70000 is 0x00011170, which does not fit in 16 bits, so reading only the two low bytes would
    // give 4464.
    write("big.png", pngHeader(70000, 2));
    // Longer than the 24 bytes up to the end of the height field, so it has to be turned down for
    // its content and not for its length.
    write("fake.png", "GIF89a not a png at all, long enough");
    // No file of this name is written, so the size can come only from the registration.
    cache().registerImageSize("registered.png", Size(64, 48));

    struct ImageCase {
        const char* file;
        Size size;
        bool placeholder;
    } cases[] = {
        {"registered.png", Size(64, 48), false},
        {"LoadingLogo.png", Size(300, 120), false},
        {"big.png", Size(70000, 2), false},
        {"fake.png", SpriteFrameCache::kPlaceholderSize, true},
        {"absent.png", SpriteFrameCache::kPlaceholderSize, true},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.file);
        auto f = cache().resolveImage(c.file);
        ASSERT_TRUE(f);
        EXPECT_EQ(c.size, f->originalSize);
        EXPECT_EQ(c.placeholder, f->placeholder);
        // For placeholders only the size and the flag are checked; the texture path and rectangle
        // are left open.
        if (!c.placeholder) {
            EXPECT_EQ(c.file, f->textureFile);
            EXPECT_EQ(Rect(0, 0, c.size.width, c.size.height), f->textureRect);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"fake.png", "absent.png"}), cache().missingNames());
    // Image files and frames are separate names.
    EXPECT_FALSE(cache().contains("registered.png"));
}

TEST_F(FrameCache, RegisteringAnImageSizeOverridesWhatWasRead) {
    write("logo.png", pngHeader(10, 10));
    // Resolving once first matters: a size already read from the file must still give way to one
    // registered later.
    EXPECT_EQ(Size(10, 10), cache().resolveImage("logo.png")->originalSize);
    cache().registerImageSize("logo.png", Size(20, 5));
    EXPECT_EQ(Size(20, 5), cache().resolveImage("logo.png")->originalSize);
}

TEST_F(FrameCache, ResetForgetsFramesImagesAndMisses) {
    cache().addSpriteFrame("a.png", Size(1, 1));
    cache().registerImageSize("i.png", Size(2, 2));
    cache().resolve("missing.png");
    cache().reset();
    EXPECT_FALSE(cache().contains("a.png"));
    // There is no i.png on disk, so once its registered size is forgotten nothing is left but the
    // placeholder.
    EXPECT_TRUE(cache().resolveImage("i.png")->placeholder);
    // The entry comes from the lookup just above. missing.png was noted before the reset and must
    // no longer be listed.
    EXPECT_EQ(std::vector<std::string>{"i.png"}, cache().missingNames());
}

}  // namespace
