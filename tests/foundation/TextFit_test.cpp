// Every text of the string tables that a screen shows in a box of fixed size fits that
// box with the real fonts (tools/fonts.tsv), in every language: the fonts, sizes and
// wrap widths are the screens' own; the picture sizes are the plausible ones below.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/TextMetrics.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SharedConstants.h"
#include "foundation/TextFormat.h"
#include "menus/LockPopupLayer.h"
#include "menus/MapTables.h"
#include "shop/StoreIntroduceLayer.h"
#include "support/EngineReset.h"
#include "ui/GuideTables.h"
#include "TextTableFixture.h"
#include "TrueTypeLayout.h"

namespace {

using testing_support::FontSource;
using testing_support::TextLayout;
using testing_support::TrueTypeFace;

constexpr float kH = kDesignHeight;  // the visible top y of the design screen

// Plausible picture sizes (design points) of the frames that hold the texts, the same
// for every language.
struct Picture {
    float w, h;
};
constexpr Picture kGuideBox{300, 130};          // "guide_box.png", before each step's factors
constexpr Picture kLockPanel{500, 400};         // "lock_popup.png"
constexpr Picture kLockPicture{320, 80};        // "so_easy_%02d.png", "congratulations_%02d.png"
constexpr Picture kLockOk{160, 70};             // "popup_ok.png"
constexpr Picture kInfoBubble{300, 160};        // "introduceBox.png", tail below the body
constexpr Picture kKitchenCell{564, 164};       // "kitchenUpgradeCell.png"
constexpr Picture kKitchenPip{28, 28};          // "upgradeLvB.png"
constexpr Picture kStoreTab{0.1461f * kH, 60};  // "btn_item_1.png": as wide as the tab spacing
constexpr Picture kAlbumTab{160, 60};           // "collectionBtn_1.png", tabs 0.15 H apart
constexpr Picture kRefillButton{150, 56};       // "addSnackBtn.png"
constexpr Picture kRefillCash{30, 30};          // "addSnackCashImg.png" on that button

// The border of a bubble or button that text keeps clear of, on each side.
constexpr float kBorder = 8.f;

// As the screens build them (constants private to their files).
constexpr float kGuideTextSize = 22.f;   // GuideLayer
constexpr float kGuideTextShare = 0.9f;  // GuideLayer: label width of the box width
constexpr float kLockTextShare = 0.8f;   // LockPopupLayer: label width of the panel width
constexpr float kLockTextY = 0.55f, kLockPictureY = 0.68f, kLockOkY = 0.35f;          // of H
constexpr float kKitchenNameSize = 28.f, kKitchenIntroSize = 25.f;                    // KitchenUpgradeCells
constexpr float kKitchenNameX = 0.05f, kKitchenIntroX = 0.28f, kKitchenPipX = 0.75f;  // of the cell width
constexpr float kStoreTabSize = 35.f;                                                 // StoreLayer
constexpr float kAlbumTabSize = 32.f;                                                 // CollectionLayer
constexpr float kRefillSize = 20.f;  // InGameScene's snack refill panel
// Refill panel x offsets from the centre, of H: button, its label, its cash picture.
constexpr float kRefillButtonX = 0.2007f, kRefillLabelX = 0.1743f, kRefillCashX = 0.2183f;

enum class FontRole { Main, Second };

// One text as a screen shows it and the room it has there.
struct Shown {
    std::string what;  // key, and the row for a formatted text
    std::string text;
    float wrapWidth;  // 0: one line per paragraph
    float roomWidth, roomHeight;
};

struct Box {
    const char* name;
    FontRole englishFont;  // other languages use their system font
    float size;
    std::function<std::vector<Shown>()> texts;
};

std::string text(const std::string& key) { return ResourceLoader::getInstance()->getStringByKey(key.c_str()); }

std::vector<Shown> tutorialTexts() {
    std::vector<Shown> out;
    for (int step = GUIDE_FIRST_STEP; step <= GUIDE_LAST_STEP; ++step) {
        const GuideStep& s = guideSteps[step - 1];
        char key[16];
        std::snprintf(key, sizeof key, "yindao_%02d", step);
        const float w = kGuideBox.w * s.boxWidth, h = kGuideBox.h * s.boxHeight;
        out.push_back({key, text(key), w * kGuideTextShare, w * kGuideTextShare, h - 2 * kBorder});
    }
    return out;
}

std::vector<Shown> lockTexts() {
    // Centred at kLockTextY, between the picture above and OK below.
    const float above = (kLockPictureY * kH - kLockPicture.h / 2) - kLockTextY * kH;
    const float below = kLockTextY * kH - (kLockOkY * kH + kLockOk.h / 2);
    const float height = 2 * std::fmin(above, below);
    const float width = kLockTextShare * kLockPanel.w;
    std::vector<Shown> out;
    for (int lock = 31; lock < LockPopupLayer::kEndLock; lock += 15) {
        const int row = LockPopupLayer::conditionRow(lock);
        const LockCondition& c = lockConditionTable[row];
        out.push_back({"lock_X of lock " + std::to_string(lock), TextFormat::format(text("lock_X"), {c.level, c.stars}),
                       width, width, height});
    }
    out.push_back({"lock_0", text("lock_0"), width, width, height});
    return out;
}

std::vector<Shown> storeInfoTexts() {
    // The text is raised over the tail: it has the body, the bubble less twice the raise.
    const float width = StoreIntroduceLayer::kTextWidthShare * kInfoBubble.w;
    const float height = kInfoBubble.h - 2 * StoreIntroduceLayer::kTextRaise - 2 * kBorder;
    std::vector<Shown> out;
    for (const char* key : {"store_introduce_coin_2", "store_introduce_energy_2"})
        out.push_back({key, text(key), width, width, height});
    return out;
}

// The cell is the picture less 4 in each direction.
constexpr float kCellW = kKitchenCell.w - 4, kCellH = kKitchenCell.h - 4;

std::vector<Shown> kitchenNames() {
    // The name (0.81 h) and the description (0.75 h) share one band of the cell, so the
    // name ends where the description starts.
    std::vector<Shown> out;
    for (int id = 1; id <= 7; ++id) {
        const std::string key = "uk_name_" + std::to_string(id);
        out.push_back({key, text(key), 0.f, (kKitchenIntroX - kKitchenNameX) * kCellW - kBorder, kCellH});
    }
    return out;
}

std::vector<Shown> kitchenEffects() {
    // From its start to the first column of level pips.
    const float width = kKitchenPipX * kCellW - kKitchenPip.w / 2 - kKitchenIntroX * kCellW - kBorder;
    std::vector<Shown> out;
    for (int id = 1; id <= 7; ++id) {
        const std::string key = "uk_intro_" + std::to_string(id);
        out.push_back({key, text(key), 0.f, width, kCellH});
    }
    return out;
}

std::vector<Shown> storeTabs() {
    std::vector<Shown> out;
    for (const char* key : {"store_coin", "store_energy"})
        out.push_back({key, text(key), 0.f, kStoreTab.w - 2 * kBorder, kStoreTab.h});
    return out;
}

std::vector<Shown> albumTabs() {
    std::vector<Shown> out;
    for (const char* key : {"tasks_ramen_name_0", "tasks_drinks_name_0", "tasks_customers_name_0"})
        out.push_back({key, text(key), 0.f, kAlbumTab.w - 2 * kBorder, kAlbumTab.h});
    return out;
}

std::vector<Shown> refillButton() {
    // Centred on its x, between the button's left edge and the cash picture.
    const float left = (kRefillLabelX - kRefillButtonX) * kH + kRefillButton.w / 2 - kBorder;
    const float right = (kRefillCashX - kRefillLabelX) * kH - kRefillCash.w / 2;
    return {{"refill", text("refill"), 0.f, 2 * std::fmin(left, right), kRefillButton.h}};
}

const Box kBoxes[] = {
    {"TutorialBubble", FontRole::Main, kGuideTextSize, tutorialTexts},
    {"LockPopup", FontRole::Main, LockPopupLayer::kTextSize, lockTexts},
    {"StoreInfoBubble", FontRole::Main, StoreIntroduceLayer::kTextSize, storeInfoTexts},
    {"KitchenName", FontRole::Main, kKitchenNameSize, kitchenNames},
    {"KitchenEffect", FontRole::Second, kKitchenIntroSize, kitchenEffects},
    {"StoreTab", FontRole::Main, kStoreTabSize, storeTabs},
    {"AlbumTab", FontRole::Main, kAlbumTabSize, albumTabs},
    {"RefillButton", FontRole::Main, kRefillSize, refillButton},
};

std::string fontName(FontRole role, int language) {
    if (language != kLanguageEnglish) return "system/" + std::to_string(language);
    return role == FontRole::Main ? fontMain : fontSecond;
}

std::string hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// What does not fit, one message each; empty when the text fits.
std::vector<std::string> overflows(const TextLayout& l, const Shown& s) {
    std::vector<std::string> out;
    std::ostringstream m;
    if (s.text.empty()) out.push_back("the text is missing");
    for (char32_t cp : l.missingGlyphs) out.push_back("the font has no glyph for " + hex(cp));
    if (l.splitInsideWord) out.push_back("a word is wider than the wrap width and is cut");
    if (l.widest > s.roomWidth + 0.5f) {
        m << l.widest << " wide in " << s.roomWidth;
        out.push_back(m.str());
        m.str("");
    }
    if (l.height() > s.roomHeight + 0.5f) {
        m << l.lines.size() << " lines, " << l.height() << " high in " << s.roomHeight;
        out.push_back(m.str());
    }
    return out;
}

struct Case {
    int box;
    int language;
};

void PrintTo(const Case& c, std::ostream* out) { *out << kBoxes[c.box].name << " in language " << c.language; }

std::string caseName(const testing::TestParamInfo<Case>& info) {
    const char* language = info.param.language == kLanguageEnglish             ? "English"
                           : info.param.language == kLanguageSimplifiedChinese ? "SimplifiedChinese"
                                                                               : "TraditionalChinese";
    return std::string(kBoxes[info.param.box].name) + "_" + language;
}

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (int b = 0; b < static_cast<int>(std::size(kBoxes)); ++b)
        for (int language : {kLanguageEnglish, kLanguageSimplifiedChinese, kLanguageTraditionalChinese})
            out.push_back({b, language});
    return out;
}

std::unique_ptr<TrueTypeFace> openFont(const std::string& font, std::string* why) {
    if (!testing_support::trueTypeAvailable()) {
        *why = "FreeType is not built in (install libfreetype-dev: scripts/install-deps.sh)";
        return nullptr;
    }
    const std::vector<FontSource> table = testing_support::readFontTable(NUVELTA_SOURCE_DIR "/tools/fonts.tsv");
    std::string missing;
    const FontSource* source = testing_support::findFont(table, font, &missing);
    if (!source) {
        *why = "no font file for " + font + ": install " + missing + " (scripts/install-deps.sh)";
        return nullptr;
    }
    std::unique_ptr<TrueTypeFace> face = TrueTypeFace::open(source->file, source->faceIndex, why);
    return face;
}

class TextsFitTheirBoxes : public testing_support::TextTableTest, public testing::WithParamInterface<Case> {};

TEST_P(TextsFitTheirBoxes, WithTheRealFont) {
    const Box& box = kBoxes[GetParam().box];
    const int language = GetParam().language;
    std::string why;
    std::unique_ptr<TrueTypeFace> face = openFont(fontName(box.englishFont, language), &why);
    if (!face) GTEST_SKIP() << why;

    char table[80];
    std::snprintf(table, sizeof table, NUVELTA_ASSET_DIR "/language/Config_%d.xml", language);
    ASSERT_EQ(ResourceLoader::getInstance()->loadStringResource(table), 1) << table;
    const std::vector<Shown> texts = box.texts();
    ASSERT_FALSE(texts.empty());
    for (const Shown& s : texts) {
        const TextLayout l = face->layOut(s.text, box.size, s.wrapWidth);
        for (const std::string& problem : overflows(l, s)) {
            std::string lines;
            for (std::size_t i = 0; i < l.lines.size(); ++i)
                lines += "\n    \"" + l.lines[i] + "\" " + std::to_string(static_cast<int>(l.widths[i]));
            ADD_FAILURE() << s.what << " \"" << s.text << "\" at size " << box.size << ": " << problem << lines;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(StringTables, TextsFitTheirBoxes, testing::ValuesIn(allCases()), caseName);

// The layout the fit test relies on, checked against its own rules.
class TrueTypeLayoutRules : public testing_support::EngineTest {};

// A monospaced face whose hinted advance at size 10 is 6 points measures Latin text as
// the engine's estimate does: laid out through the engine's measure, both break the same
// lines; the estimate is the measure again afterwards.
TEST_F(TrueTypeLayoutRules, WrapsWhereTheEngineLabelWraps) {
    std::string why;
    std::unique_ptr<TrueTypeFace> face =
        testing_support::trueTypeAvailable()
            ? TrueTypeFace::open("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 0, &why)
            : nullptr;
    if (!face) GTEST_SKIP() << "no DejaVu Sans Mono (fonts-dejavu-core) or FreeType: " << why;
    ASSERT_FLOAT_EQ(face->layOut("a", 10.f, 0.f).widest, 6.f);
    for (const char* sample :
         {"Tap the order bubble to see the recipe.", "one\ntwo three  four", "Supercalifragilistic word", "a b"}) {
        for (float width : {30.f, 61.f, 100.f}) {
            eng::Label* label = eng::Label::createWithTTF(sample, fontMain, 10.f, eng::Size(width, 0.f));
            ASSERT_NE(label, nullptr);
            const TextLayout l = face->layOut(sample, 10.f, width);
            ASSERT_EQ(l.lines.size(), label->getLineCount()) << sample << " in " << width;
            for (std::size_t i = 0; i < l.lines.size(); ++i) EXPECT_EQ(l.lines[i], label->lineText(i)) << sample;
            EXPECT_EQ(&eng::TextMetrics::current(), &eng::TextMetrics::estimate());
        }
    }
}

TEST_F(TrueTypeLayoutRules, ReportsTooWideTooTallCutAndUndrawableTexts) {
    std::string why;
    std::unique_ptr<TrueTypeFace> face = openFont(fontMain, &why);
    if (!face) GTEST_SKIP() << why;
    const TextLayout fits = face->layOut("Tap", 20.f, 0.f);
    EXPECT_TRUE(overflows(fits, {"short", "Tap", 0.f, 200.f, 40.f}).empty());
    EXPECT_EQ(overflows(fits, {"narrow", "Tap", 0.f, fits.widest - 2.f, 40.f}).size(), 1u);
    const TextLayout tall = face->layOut("one two three four five six", 20.f, 90.f);
    EXPECT_GT(tall.lines.size(), 2u);
    EXPECT_EQ(overflows(tall, {"tall", "x", 90.f, 90.f, 2.f * tall.lineHeight}).size(), 1u);
    const TextLayout cut = face->layOut("Unbreakable", 20.f, 40.f);
    EXPECT_TRUE(cut.splitInsideWord);
    const TextLayout han = face->layOut("面", 20.f, 0.f);  // DejaVu has no Han glyphs
    EXPECT_EQ(han.missingGlyphs, std::vector<char32_t>{U'面'});
}

}  // namespace
