/*
 * Sets up the small interface world that screen tests share: services, a save controller and a
 * GUIManager with an empty parent for pages. The templates make pages and popups that count their
 * OnSaveTriggered calls, which is how a test sees a refresh. Frame moves the world on, and
 * SaveChanged fires the signal that screens refresh on.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/Page.h"
#include "game/Scripts/Canvas/Popup.h"
#include "game/Scripts/Canvas/Utils/SaveSignal.h"
#include "game/Scripts/Session/Save/SaveController.h"

namespace selvane::keldwyn::ui::testing {

// Counts its refreshes.
template <class Base>
class Counting : public Base {
public:
    int refreshes = 0;

protected:
    void OnSaveTriggered() override { ++refreshes; }
};
using TestPage = Counting<Page>;
using TestPopup = Counting<Popup>;

inline eng::TemplateRef PopupTemplate(std::string name) {
    return eng::MakeTemplate(name, [](eng::Object& root) {
        // Added before the screen, so the group is already there when the screen joins the object.
        root.Add<eng::ui::InputGroup>();
        root.Add<TestPopup>();
    });
}
inline eng::TemplateRef PageTemplate(std::string name) {
    return eng::MakeTemplate(name, [](eng::Object& root) {
        root.Add<eng::ui::InputGroup>();
        root.Add<TestPage>();
    });
}

// A world with preferences, a clock, a save controller and a scene's interface root.
class ScreenWorld : public ::testing::Test {
protected:
    void SetUp() override {
        world.Provide<eng::Preferences>(std::make_unique<eng::MemoryPreferences>());
        world.Provide<eng::Clock>(std::make_unique<eng::ManualClock>(eng::FromUnixSeconds(1'700'000'000)));
        // Open until SetUp returns, so pageParent, set after the manager is added, is in place
        // when the batch ends.
        eng::World::Batch batch(world);
        world.Create("Save").Add<core::SaveController>();
        eng::Object& root = world.Create("Interface");
        root.Add<eng::ui::InputGroup>();
        pageParent = &world.Create("Pages", &root);
        manager = &root.Add<GUIManager>();
        manager->pageParent = pageParent;
    }

    void Frame(float dt = 0.016f) { world.Step(dt); }
    void SaveChanged() {
        // The signal may be null, in which case nothing is fired.
        if (auto* signal = SaveSignal()) signal->Invoke();
    }

    eng::World world;
    // Both point into world, which owns the objects.
    eng::Object* pageParent = nullptr;
    GUIManager* manager = nullptr;
};

}  // namespace selvane::keldwyn::ui::testing
