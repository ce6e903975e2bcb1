/*
 * Holds the fixed rows of the settings menu: the languages, and the two switches, whose last
 * column is the save key each one belongs to.
 */
#include "menus/SettingsTables.h"

#include "foundation/SaveKeys.h"
#include "foundation/SharedConstants.h"

const SettingsLanguage settingsLanguages[SETTINGS_LANGUAGES] = {
    {kLanguageSimplifiedChinese, 177, 530},
    {kLanguageEnglish, 463, 530},
    {kLanguageTraditionalChinese, 177, 408},
};

const SettingsSwitch settingsSwitches[SETTINGS_SWITCHES] = {
    {1, "musicImg_small_1.png", "musicImg_small_2.png", 320, 248, 684, SaveKeys::kMusicOn},
    {2, "effectImg_small_1.png", "effectImg_small_2.png", 450, 392, 684, SaveKeys::kEffectsOn},
};
