#pragma once

#include <string>
#include <string_view>

namespace selvane::keldwyn::core {

// Strings shared by several parts of the game: scene names, physics layers, preference keys.
class Constants {
public:
    static constexpr std::string_view LoadingSceneName = "LoadingScene";
    static constexpr std::string_view MenuSceneName = "MenuScene";
    static constexpr std::string_view GameSceneName = "GameScene";
    static constexpr std::string_view TutorialSceneName = "TutorialScene";
    static constexpr std::string_view EntityLayer = "Entity";
    static constexpr std::string_view StructureLayer = "Structure";
    static constexpr std::string_view Player_Prefs_Language_Key = "selected-locale";
    static constexpr std::string_view Player_Prefs_AudioMaster_Key = "Audio_Master_Key";
    static constexpr std::string_view Player_Prefs_Sounds_Key = "Sounds_Key";
    static constexpr std::string_view Player_Prefs_Musics_Key = "Musics_Key";
    static constexpr std::string_view Player_Prefs_Vibrations_Key = "Vibrations_Key";
    static constexpr std::string_view Player_Prefs_Performance_Key = "Performance_Key";
    static constexpr std::string_view Player_Prefs_LastPauseDate_Key = "LastPauseDate";
    static constexpr std::string_view Player_Prefs_AuthType_Key = "AuthType";
    // Web addresses are deployment configuration, set at start-up (to the pages shipped in the
    // game's assets, content::InstallEngineServices); empty until then.
    inline static std::string UrlPrivacyPolicy;
    inline static std::string UrlTermsOfService;
    inline static std::string UrlSupport;
    static constexpr std::string_view PlayerPrefLegalKey = "HasAcceptLegal";
};

}  // namespace selvane::keldwyn::core
