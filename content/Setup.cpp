/*
 * Installs the engine's services into a world and starts the battle of a given stage. Later steps
 * of the installation lean on earlier ones: the audio output depends on the window, and the start
 * locale on the preferences, the device and the loaded strings. StartBattle loads its scenes by
 * name, so they must have been registered before it is called.
 */
#include "content/Setup.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "content/interface/DevelopmentOverlays.h"
#include "content/templates/Figures.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/loc/Localization.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/Haptics.h"
#include "engine/render/DebugLines.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceDrawing.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/Constants.h"

namespace content {

namespace core = selvane::keldwyn::core;

eng::Window* InstallEngineServices(eng::World& world, EngineOptions options) {
    eng::InstallRenderState(world);
    // A device the caller has already provided is kept, which lets a run fix the language that the
    // start locale is chosen from below.
    if (!world.Find<eng::Device>()) world.Provide(std::make_unique<eng::Device>(eng::Device::FromSystem()));
    eng::Window* window = nullptr;
    if (options.window) {
        // When opening fails the pointer stays null and the set-up carries on as a headless one,
        // without figure poses or device sound.
        if (auto opened = eng::Window::Open(world, *options.window))
            window = &world.AddSystem(std::move(opened));
    }
    // Only a drawn world poses its figures.
    if (window) InstallFigurePoses(world);
    if (!options.preferences) options.preferences = std::make_unique<eng::MemoryPreferences>();
    world.Provide<eng::Preferences>(std::move(options.preferences));
    world.Provide(std::make_unique<eng::Haptics>());
    world.Provide(std::make_unique<eng::Application>());
    if (!options.shell) options.shell = std::make_unique<eng::FakeShell>();
    // The game's own pages (privacy policy, terms of service, support) ship in its assets folder.
    const std::filesystem::path pages = std::filesystem::path(KELDWYN_ASSETS_DIR) / "pages";
    // Must come before the move below, which leaves options.shell empty.
    options.shell->AllowLocalPages(pages);
    world.Provide<eng::Shell>(std::move(options.shell));
    // A build configured with a web address opens it instead of the shipped page.
    const auto page = [&pages](std::string& url, std::string_view configured, const char* file) {
        // An address that is already set wins, then the configured one, then the shipped file. The
        // strings are shared by the whole process, so a second installation keeps what the first
        // one stored.
        if (url.empty()) url = configured.empty() ? eng::FileUrl(pages / file) : std::string(configured);
    };
    page(core::Constants::UrlPrivacyPolicy, KELDWYN_PRIVACY_POLICY_URL, "privacy-policy.html");
    page(core::Constants::UrlTermsOfService, KELDWYN_TERMS_OF_SERVICE_URL, "terms-of-service.html");
    page(core::Constants::UrlSupport, KELDWYN_SUPPORT_URL, "support.html");
    // Device sound needs both the window and the option; a headless run gets the null output even
    // with deviceAudio set.
    world.Provide(
        eng::Audio::Open(window && options.deviceAudio ? eng::AudioOutput::Device : eng::AudioOutput::Null));
    eng::Input::Install(world);
    eng::InstallPhysics(world);
    eng::InstallAnimation(world);
    eng::InstallNavigation(world);
    eng::TweenManager::Install(world).SetCapacity(core::SessionManager::TweenCapacity,
                                                  core::SessionManager::SequenceCapacity);
    auto& strings = eng::loc::Localization::Install(world);
    // The same assets folder the content reads its data from.
    const std::string folder = (std::filesystem::path(KELDWYN_ASSETS_DIR) / "strings").string();
    // An empty folder is logged but does not stop the set-up.
    if (strings.LoadDirectory(folder) == 0)
        eng::Log::Error("No strings in " + folder + ": texts show their keys");
    // Relies on the steps above: the tables are loaded, the preferences provided, and a device is
    // present in either case, which is why it is used without a null check.
    strings.SelectStartLocale(world.Find<eng::Preferences>(), world.Find<eng::Device>()->Language());
    eng::ui::EventSystem::Install(world);
    eng::ConnectInterface(world);
    if (options.developmentViews) {
#if KELDWYN_DEVELOPMENT
        world.Provide(std::make_unique<DevelopmentViews>());
        eng::DebugLines::Of(world).SetVisible(true);
#else
        eng::Log::Info("This build has no development overlays (configure it with -DKELDWYN_DEVELOPMENT=ON)");
#endif
    }
    return window;
}

// The record is filled between the two loads: the first scene must be up before the record is
// looked for, and GameScene takes its level id from it.
bool StartBattle(eng::World& world, int stage) {
    if (!world.LoadSceneNow("LoadingScene")) return false;
    if (auto* data = core::GameData::Instance())
        data->InitGameData(stage, core::GameData::LevelIdOfStage(stage), false, false, false);
    return world.LoadSceneNow("GameScene");
}

}  // namespace content
