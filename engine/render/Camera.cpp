/*
 * Turns an orthographic camera's place and lens size into matrices and screen conversions, and
 * picks the camera that stands for a world. The projection and the screen conversions read the
 * Display at each call, so a new window size counts at once. Cameras enter a per-world list when
 * enabled and leave it when disabled; the list holds plain pointers, and Main searches it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"

namespace eng {

const Display& Display::Of(const World& world) {
    static const Display fallback;
    const Display* d = world.Find<Display>();
    return d ? *d : fallback;
}

void Camera::ApplyFollow() {
    Object* target = followTarget.Get();
    if (!target) return;
    const glm::vec3 aim = target->Position();
    const glm::vec3 eye = aim + (hasFollowOffset ? followOffset : glm::vec3(0));
    Owner().SetPosition(eye);
    const glm::vec3 dir = aim - eye;
    // With no offset the eye sits on the target and there is no direction to normalize, so the
    // rotation stays as it was.
    if (lookAtTarget && glm::length(dir) > 1e-5f) {
        const glm::vec3 f = glm::normalize(dir);
        // Straight up or down, the usual up vector would be parallel to the view and leave the
        // sideways axis undefined: an offset of (0, 10, 0) makes f.y -1, so +z serves instead.
        const glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // quatLookAtLH gives a rotation whose +z is the look direction, as our forward is.
        Owner().SetRotation(glm::quatLookAtLH(f, up));
    }
}

glm::vec2 Camera::PixelSize() const {
    const Display& d = Display::Of(GetWorld());
    return {static_cast<float>(d.width), static_cast<float>(d.height)};
}

float Camera::Aspect() const {
    const glm::vec2 s = PixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // Our objects look along +z; GL cameras look along -z, so mirror z after the inverse transform.
    const glm::mat4 world =
        glm::translate(glm::mat4(1), Owner().Position()) * glm::mat4_cast(Owner().Rotation());
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // At size 5 on a 1920x1080 display h is 5 and w about 8.89.
    const float h = orthographicSize;
    const float w = h * Aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = ProjectionMatrix() * view;
    const glm::vec2 size = PixelSize();
    // An orthographic projection keeps w at 1, so there is no division. View z is negative ahead
    // of the camera, hence the sign.
    return {(clip.x * 0.5f + 0.5f) * size.x, (clip.y * 0.5f + 0.5f) * size.y, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = PixelSize();
    const float h = orthographicSize;
    const float w = h * Aspect();
    // Reverses WorldToScreenPoint: pixel 1440 of 1920 gives 0.5, half way from the centre to the
    // right edge. A display without width falls back to the centre.
    const float x = (size.x > 0 ? screen.x / size.x * 2 - 1 : 0) * w;
    const float y = (size.y > 0 ? screen.y / size.y * 2 - 1 : 0) * h;
    return Owner().Position() + Owner().Rotation() * glm::vec3(x, y, screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return {ScreenToWorldPoint(glm::vec3(screen, 0)), Owner().Forward()};
}

namespace {

// The enabled cameras of a world, in creation order.
struct Cameras {
    std::vector<Camera*> list;
};

}  // namespace

void Camera::OnEnable() {
    World& world = GetWorld();
    Cameras* cameras = world.Find<Cameras>();
    if (!cameras) cameras = &world.Provide(std::make_unique<Cameras>());
    // Sorted insertion keeps creation order when a camera is enabled late: with sequences 3 and 9
    // listed, 5 goes between them.
    const auto at = std::upper_bound(cameras->list.begin(), cameras->list.end(), Sequence(),
                                     [](std::uint64_t s, const Camera* c) { return s < c->Sequence(); });
    cameras->list.insert(at, this);
}

void Camera::OnDisable() {
    if (Cameras* cameras = GetWorld().Find<Cameras>()) std::erase(cameras->list, this);
}

Camera* Camera::Main(const World& world) {
    const Cameras* cameras = world.Find<Cameras>();
    if (!cameras) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : cameras->list) {
        if (!c->IsActive()) continue;
        if (c->Owner().CompareTag("MainCamera")) return c;
        // Only a fallback, since a tagged camera may still follow in the list.
        if (!first) first = c;
    }
    return first;
}

}  // namespace eng
