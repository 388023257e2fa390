#include <gtest/gtest.h>

#include "engine/render/Draw2D.h"
#include "engine/ui/InterfaceDrawing.h"
#include "engine/ui/Widgets.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A button (a grey plate with a white mark on it) beside a plain panel, drawn into a 2D layer.
struct PressFixture : UiFixture {
    PressFixture() {
        events.SetScreenSize({1920, 1080});
        eng::Object& plate = Box(canvas, "Button", {100, 100}, {200, 100});
        plate.Get<eng::ui::Image>()->color = {0.5f, 0.5f, 0.5f, 1};
        button = &plate.Add<eng::ui::Button>();
        Box(plate, "Mark", {50, 25}, {100, 50});
        Box(canvas, "Panel", {600, 100}, {200, 100});
    }
    // The layer's rectangles in draw order: button, mark, panel.
    std::vector<eng::Draw2DCommand> Draw() {
        eng::Draw2D layer;
        events.Refresh();
        eng::DrawInterface(events, layer);
        return {layer.Commands().begin(), layer.Commands().end()};
    }
    eng::ui::Button* button = nullptr;
};

TEST(PressFeedback, AHeldButtonShrinksSinksAndDarkensWithItsContentUntilLetGo) {
    PressFixture ui;
    const auto still = ui.Draw();
    ASSERT_EQ(still.size(), 3u);

    ui.Press({200, 150});
    const auto held = ui.Draw();
    ASSERT_EQ(held.size(), 3u);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(held[i].rect.width, still[i].rect.width * eng::ui::kPressedScale, 0.01f);
        EXPECT_GT(held[i].rect.y + held[i].rect.height / 2, still[i].rect.y + still[i].rect.height / 2)
            << "sinks";
        EXPECT_LT(held[i].color.r, still[i].color.r) << "darkens";
        EXPECT_EQ(held[i].color.a, still[i].color.a);
    }
    EXPECT_EQ(held[2].rect, still[2].rect) << "the panel beside it is untouched";

    ui.Release({200, 150});
    EXPECT_EQ(ui.Draw()[0].rect, still[0].rect);

    // A button that is switched off shows no press.
    ui.button->interactable = false;
    ui.Press({200, 150});
    EXPECT_EQ(ui.Draw()[0].rect, still[0].rect);
}

}  // namespace
