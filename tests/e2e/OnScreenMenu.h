#pragma once

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/Scripts/Session/Save/SaveController.h"
#include "tests/e2e/OnScreen.h"

namespace e2e {

// The home scene on screen from a save the test gives, driven by pushed taps.
class OnScreenMenu : public OnScreen {
protected:
    void SetUp() override { OpenWindow("Keldwyn menus", 1280, 720); }

    // The start-up scene, the save as the player's, then the home scene and its first second.
    void Start(const selvane::keldwyn::core::Save& save) {
        world.LoadSceneNow("LoadingScene");
        auto* controller = selvane::keldwyn::core::SaveController::Instance();
        ASSERT_NE(controller, nullptr);
        controller->SetLocalSave(save);
        controller->Save(false);
        world.LoadSceneNow("MenuScene");
        Frames(30);
    }

    void Tap(glm::vec2 at) {
        Click(at);
        Frames(1);
    }
    // A tap on the middle of an element of the interface, on a screen or a world canvas.
    void Tap(const eng::Object& element) {
        const auto* rect = element.Get<eng::ui::RectTransform>();
        ASSERT_NE(rect, nullptr) << element.Name();
        const eng::ui::Quad corners = rect->ScreenCorners();
        Tap((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
    }
    // An active object by name.
    eng::Object& Find(const std::string& name) {
        eng::Object* o = world.FindObject(name);
        if (!o) ADD_FAILURE() << "no " << name;
        return o ? *o : world.Create("Missing " + name);
    }
};

}  // namespace e2e
