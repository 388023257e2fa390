/*
 * Keeps a marker over a world object and counts as a shown lesson from enable until it is closed
 * or disabled. Each update projects the target again, so the marker follows both the object and
 * the camera. Closing and disabling share one release step, which reports the end to the tutorial
 * once.
 */
#include "game/Tuto/TutoClickPopup.h"

#include "engine/render/Camera.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Tuto/Tutorial.h"

namespace selvane::keldwyn::ui {

void TutoClickPopup::InitPosition(eng::Object& followed) {
    target = &followed;
    Place();
}

void TutoClickPopup::Place() {
    eng::ui::RectTransform* rect = clickTransform.Get();
    const eng::Object* followed = target.Get();
    const eng::Camera* camera = eng::Camera::Main(GetWorld());
    const eng::ui::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!followed || !camera || !parent) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(followed->Position());
    // A negative depth means the target is behind the camera, where its projection would mislead;
    // the marker keeps its last place.
    if (screen.z < 0) return;
    const auto local = parent->ScreenToLocal({screen.x, screen.y});
    if (!local) return;
    const eng::ui::Rect area = parent->GetRect();
    // anchoredPosition counts from the anchor, not from the parent's origin. With a parent of 1000
    // x 600 whose Min is (-500, -300) and anchorMin (0, 0), the local point (120, 40) becomes
    // (620, 340).
    rect->anchoredPosition = *local - (area.Min() + rect->anchorMin * area.Size());
}

void TutoClickPopup::Update() {
    if (target) Place();
}

void TutoClickPopup::OnEnable() {
    pause.Hold();
    shown = true;
    if (core::Tutorial* tutorial = core::Tutorial::Instance()) tutorial->LessonShown();
}

void TutoClickPopup::Release() {
    pause.Release();
    // The disable that follows a close comes through here again; without this check it would take
    // a second lesson off the count.
    if (!shown) return;
    shown = false;
    if (core::Tutorial* tutorial = core::Tutorial::Instance()) tutorial->LessonHidden();
}

void TutoClickPopup::CloseByActionId(int actionId) {
    if (Owner().IsDestroying()) return;
    Release();
    Popup::CloseByActionId(actionId);
}

void TutoClickPopup::OnDisable() {
    Release();
}

}  // namespace selvane::keldwyn::ui
