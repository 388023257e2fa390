#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// The battle camera. Only what the match and the level use is here so far; moves, drags and
// zooms come with the camera's own work.
class CameraController : public SceneSingleton<CameraController> {
public:
    // False during a scripted move and once the match has left Running.
    bool ManualMoveEnabled = true;

    eng::Object* Confiner() const { return confinerTransform.Get(); }
    void SetConfiner(eng::Object* confiner) { confinerTransform = confiner; }
    void SetCameraDisiredSize(float size);
    void GoTo(const glm::vec3& position, float zoom, float duration, std::function<void()> onComplete);

private:
    eng::Ref<eng::Object> confinerTransform;
};

}  // namespace selvane::keldwyn::core
