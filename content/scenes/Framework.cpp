/*
 * Builds the objects a scene's interface and sound need: an interface root holding a chain of
 * pages, and an audio root whose music manager plays through a source of its own. Components are
 * wired by pointer as soon as they are added, so whatever one points at is created before it. The
 * loading scene goes first through a helper that makes the object carried into later scenes, with
 * the session, the save controller and the curtain.
 */
#include "content/scenes/Framework.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GlobalCanvas/CurtainAnimator.h"
#include "game/Scripts/Canvas/GlobalCanvas/GlobalCanvas.h"
#include "game/Scripts/Game/GameManager/GameData.h"
#include "game/Scripts/Session/Audio/MusicManager.h"
#include "game/Scripts/Session/Audio/SoundFXManager.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "game/Scripts/Session/MixerAudioManager.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Session/SessionManager.h"
#include "game/Scripts/Utils/KeepAcrossScenes.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

namespace {

// Stands in for a scene's own page until that page exists; it shows the scene's name.
class PlaceholderPage : public ui::Page {
public:
    std::string title;

protected:
    void OnSaveTriggered() override {
        // The text is looked up on the page's own object, which is why BuildFramework adds both to
        // the same one; without a text the title is dropped silently.
        if (auto* text = Owner().Get<eng::ui::Text>()) text->text = title;
    }
};

void BuildLongLivedObject(eng::World& world) {
    eng::Object& kept = world.Create("Session");
    kept.Add<core::KeepAcrossScenes>();
    kept.Add<core::HapticsReceiver>();
    kept.Add<core::SessionManager>();
    kept.Add<core::SaveController>();
    kept.Add<core::GameData>();

    eng::Object& curtain = world.Create("GlobalCanvas", &kept);
    eng::Object& cover = world.Create("Cover", &curtain);
    cover.Add<eng::ui::InputGroup>().alpha = 0;
    cover.SetActive(false);
    auto& animator = curtain.Add<ui::CurtainAnimator>();
    animator.cover = &cover;
    curtain.Add<ui::GlobalCanvas>().laodingAnimator = &animator;
}

}  // namespace

void BuildFramework(eng::World& world, core::ESceneName scene) {
    const std::string name(core::SceneName(scene));
    // Made in this scene alone: the object carries KeepAcrossScenes, so building it again later
    // would leave a second session and curtain beside the first.
    if (scene == core::ESceneName::LoadingScene) BuildLongLivedObject(world);

    // BuildMenuScene looks this object up as "MenuSceneCanvas", so the suffix can't change here
    // alone.
    eng::Object& interface = world.Create(name + "Canvas");
    interface.Add<eng::ui::InputGroup>();
    eng::Object& pages = world.Create("Pages", &interface);
    eng::Object& placeholder = world.Create(name + "Page", &pages);
    placeholder.Add<eng::ui::InputGroup>();
    placeholder.Add<eng::ui::Text>();
    placeholder.Add<PlaceholderPage>().title = name;
    interface.Add<ui::GUIManager>().pageParent = &pages;
    interface.Add<ui::GUIAssets>();

    eng::Object& audio = world.Create("Audio");
    eng::Object& musicSource = world.Create("MusicSource", &audio);
    auto& source = musicSource.Add<eng::AudioSource>();
    source.outputGroup = "Music";
    audio.Add<core::MusicManager>().musicSource = &source;
    audio.Add<core::SoundFXManager>();
    audio.Add<core::MixerAudioManager>();
}

}  // namespace content
