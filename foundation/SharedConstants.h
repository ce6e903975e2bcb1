#pragma once
// Names that every screen shares: fonts, colours, sounds, the design size, language
// codes and the level count. Texts in English use one of the two TrueType files; the
// other languages use the system font (an empty font name): fontForLanguage.
#include "engine/Geometry.h"

inline constexpr const char* fontSystem = "";
inline constexpr const char* fontMain = "fonts/BRLNSDB.TTF";
inline constexpr const char* fontSecond = "fonts/corbelb.ttf";

// The backdrop that dims the screen under a popup.
inline constexpr eng::Color4B dimColor{0, 0, 0, 127};
// A button without a pressed picture of its own shows its normal one in this grey.
inline constexpr eng::Color3B pressedTint{125, 125, 125};

inline constexpr int kSharedPaletteSize = 8;
// Text colours the screens pick from by index; 1 and 3 are the same on purpose.
inline constexpr eng::Color3B sharedPalette[kSharedPaletteSize] = {
    {154, 62, 1},  {142, 77, 15}, {97, 67, 38},    {142, 77, 15},
    {217, 50, 31}, {157, 89, 12}, {254, 248, 194}, {147, 30, 9},
};

// Sounds that more than one file plays or preloads. A sound used by one screen only is
// named in that screen.
inline constexpr const char* kSoundClick = "sound/buttondown.mp3";  // an accepted press
// A refused buy, upgrade or other action.
inline constexpr const char* kSoundWarning = "sound/stagelimitationwarning.mp3";
// The looping background music of the map and the menus.
inline constexpr const char* kMusicBackground = "sound/backgroundMusic.mp3";
// A served bowl flying to its target (ActionUtil::flyBowlAction).
inline constexpr const char* kSoundBowlFly = "sound/target_board_gone.mp3";
// A star lit or a prize shown.
inline constexpr const char* kSoundStar = "sound/tong_guan_xing_xing.mp3";
// A recipe opened in the recipe list.
inline constexpr const char* kSoundRecipe = "sound/cai_pu.mp3";

// Effects that the loading screen preloads and a screen plays.
inline constexpr const char* kSoundSoupPour = "sound/audio_drop_water.mp3";       // a soup poured into the bowl
inline constexpr const char* kSoundFailedDish = "sound/destroy.mp3";              // a bowl cooked into no known dish
inline constexpr const char* kSoundDishCooked = "sound/audio_task_complete.mp3";  // a dish finished cooking
inline constexpr const char* kSoundRubbish = "sound/dao_la_ji.mp3";               // a bowl thrown into the rubbish bin
inline constexpr const char* kSoundNewBowl = "sound/xin_wan_luo_xia.mp3";         // a new bowl lands on the counter
inline constexpr const char* kSoundCustomerAppears = "sound/Customer Appears.mp3";  // a customer sits down
inline constexpr const char* kSoundPayCoin = "sound/pay_coin.mp3";                  // a coin pile picked up
inline constexpr const char* kSoundTaskProgress = "sound/audio_task_progress.mp3";  // a customer served
// Snacks dropping onto the plate.
inline constexpr const char* kSoundSnackDrop = "sound/ling_shi_die_luo.mp3";
inline constexpr const char* kSoundLuckyCat = "sound/mao_shou_qian.mp3";    // the lucky cat takes a tip
inline constexpr const char* kSoundCoinRoll = "sound/jin_bi_gun_dong.mp3";  // a money label counting up
// A cooked dish left waiting too long.
inline constexpr const char* kSoundDishWaiting = "sound/mian_deng_dai_ti_shi.mp3";
inline constexpr const char* kSoundFail = "sound/shi_bai.mp3";        // a level ended without a star
inline constexpr const char* kSoundPhone = "sound/phone_began.mp3";   // the phone popup opens
inline constexpr const char* kSoundPhoneEnd = "sound/phone_end.mp3";  // a phone order placed
inline constexpr const char* kSoundRegister = "sound/shou_yin.mp3";   // coins reaching the cash register

// The portrait design in points. The full design height fills the screen height and the
// visible width follows the screen's aspect, so only kDesignHeight is fixed on screen.
inline constexpr float kDesignWidth = 640.f;
inline constexpr float kDesignHeight = 1136.f;

// Language codes: the saved `language`, the string table "language/Config_<code>.xml"
// and the code in the names of pictures that hold text. The first run uses English.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageSimplifiedChinese = 1;
inline constexpr int kLanguageTraditionalChinese = 22;

// The font of a text in language: englishFont (fontMain, or fontSecond for some texts)
// in English, the system font in every other language.
inline constexpr const char* fontForLanguage(int language, const char* englishFont = fontMain) {
    return language == kLanguageEnglish ? englishFont : fontSystem;
}

// Playable levels 1..kLevelCount. The map carries one more button, the end (511),
// which never opens.
inline constexpr int kLevelCount = 510;
