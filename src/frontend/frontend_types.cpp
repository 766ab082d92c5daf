/*
 * Connects the frontend to the engine in two steps: RegisterFrontendTypes names its types in the
 * Registry, and InstallFrontendScenes sets up translation, the "MainMenu" builder and the work
 * done after each scene load. That work brings the language, the stored settings, the music and
 * the frame-rate overlay in line with the saved preferences.
 */
#include "frontend/frontend_types.h"

#include "frontend/diagnostics.h"
#include "frontend/localization.h"
#include "frontend/main_menu.h"
#include "frontend/save_list.h"
#include "frontend/settings.h"
#include "frontend/ui_animation.h"
#include "frontend/world_button.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace plinthar {

void RegisterFrontendTypes()
{
    // Contained types come before their holders: a Localization has WordKeys, and a WordKey has
    // LangPhrases.
    Registry::Register<LangPhrase>("LangPhrase");
    Registry::Register<WordKey>("WordKey");
    Registry::Register<Localization>("Localization");
    Registry::Register<LangsList>("LangsList");
    Registry::Register<CampaignLevelCell>("CampaignLevelCell");
    Registry::Register<Transition>("Transition");
    Registry::Register<GameVersion>("GameVersion");
    Registry::Register<Menu>("Menu");
    Registry::Register<SaveBehaviour>("SaveBehaviour");
    Registry::Register<SaveList>("SaveList");
    Registry::Register<Settings>("Settings");
    Registry::Register<WorldButton>("WorldButton");
    Registry::Register<FPSC>("FPSC");
    // This nested type is registered as plain "FPSColor", without its outer class, ahead of FPSCD,
    // which holds a list of them.
    Registry::Register<FPSCD::FPSColor>("FPSColor");
    Registry::Register<FPSCD>("FPSCD");
    Registry::Register<LogViever>("LogViever");
    Registry::Register<MailSender>("MailSender");
    Registry::RegisterEnum<startAnimationType>("startAnimationType",
                                               {{"none", startAnimationType::none}, {"scale", startAnimationType::scale}});
    Registry::Register<UIButtonsAnimation>("UIButtonsAnimation");
    Registry::Register<BtnAnim>("BtnAnim");
    Registry::Register<SliderInputField>("SliderInputField");
    Registry::Register<DynamicPosition>("DynamicPosition");
    Registry::Register<RandomRotate>("RandomRotate");
    Registry::Register<RandomSprite>("RandomSprite");
    Registry::Register<UiButtonsAudio>("UiButtonsAudio");
    Registry::Register<BackgroundMusic>("BackgroundMusic");
}

void InstallFrontendScenes()
{
    static bool installed = false;
    // A second call does nothing, so the scene callback is not added twice.
    if (installed) return;
    installed = true;
    // The translators go in before a scene can be built, so its labels find them from the start.
    LangsList::Install();
    SceneManager::RegisterBuilder("MainMenu", BuildMainMenu);
    SceneManager::OnSceneLoaded([](const std::string&) {
        // The labels of a scene wake before this; a change re-translates them.
        if (const int lang = Settings::StartLanguage(); lang != LangsList::currLang()) LangsList::SetLanguage(lang, true);
        Settings::ApplyStored();
        EnsureBackgroundMusic();
        // The overlay function reads its preference anew at each load and may create nothing.
        AddFrameRateOverlay();
    });
}

}  // namespace plinthar
