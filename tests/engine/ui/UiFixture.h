/*
 * Sets up a world with an event system, an input source and one canvas, and turns short calls into
 * input followed by one frame. The members are initialised in the order they are declared, and
 * each later one needs the world, so that order must stay.
 */
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// A 1920 x 1080 screen with one screen-space canvas, and a mouse to click with.
struct UiFixture {
    eng::World world;
    eng::ui::EventSystem& events = eng::ui::EventSystem::Install(world);
    eng::Input& input = *world.Find<eng::Input>();
    eng::Object& canvas = MakeCanvas("Canvas", 0);

    eng::Object& MakeCanvas(const std::string& name, int order) {
        auto& o = world.Create(name);
        o.Add<eng::ui::RectTransform>();
        o.Add<eng::ui::Canvas>().sortingOrder = order;
        return o;
    }
    // A box placed by its lower-left corner in the parent, anchored at the parent's lower-left.
    eng::Object& Box(eng::Object& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                     bool image = true) {
        auto& o = world.Create(name, &parent);
        auto& rt = o.Add<eng::ui::RectTransform>();
        // With both anchors on one point, sizeDelta is the box's size itself, and the zero pivot
        // makes anchoredPosition its lower-left corner.
        rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
        rt.pivot = glm::vec2(0.0f);
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        if (image) o.Add<eng::ui::Image>();
        return o;
    }
    // The button stays down until Release, so a MoveTo in between is a move with the button held,
    // which can become a drag.
    void Press(glm::vec2 at) {
        input.FeedMousePosition(at);
        input.FeedMouseButton(eng::MouseButton::Left, true);
        world.Step(0.016f);
    }
    void MoveTo(glm::vec2 at) {
        input.FeedMousePosition(at);
        world.Step(0.016f);
    }
    void Release(glm::vec2 at) {
        input.FeedMousePosition(at);
        input.FeedMouseButton(eng::MouseButton::Left, false);
        world.Step(0.016f);
    }
    void Click(glm::vec2 at) {
        Press(at);
        Release(at);
    }
};
