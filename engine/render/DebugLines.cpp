#include "engine/render/DebugLines.h"

#include <memory>

namespace eng {

namespace {

// Lines last from one frame's steps to its drawing.
class DebugLinesFrame final : public System {
public:
    void BeginFrame(World& world) override {
        if (auto* lines = world.Find<DebugLines>()) lines->Clear();
    }
};

}  // namespace

DebugLines& DebugLines::Of(World& world) {
    if (auto* lines = world.Find<DebugLines>()) return *lines;
    world.AddSystem(std::make_unique<DebugLinesFrame>());
    return world.Provide(std::make_unique<DebugLines>());
}

}  // namespace eng
