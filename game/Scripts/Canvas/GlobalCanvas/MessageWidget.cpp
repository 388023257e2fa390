/*
 * Runs a toast's life as one tween sequence and routes its text through the localisation binder.
 * Start builds the sequence of pop, hold and fade, whose completion destroys the object; OnDestroy
 * kills it if the toast goes earlier. With the default duration a toast lives 0.5 + 2 + 0.5 = 3
 * seconds.
 */
#include "game/Scripts/Canvas/GlobalCanvas/MessageWidget.h"

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"

namespace selvane::keldwyn::ui {

namespace {
constexpr float kPopIn = 0.5f;
constexpr float kFadeOut = 0.5f;
}  // namespace

void MessageWidget::Start() {
    // Read before the scale is zeroed, since it is the size the pop must end at.
    const glm::vec3 scale = Owner().LocalScale();
    Owner().SetLocalScale(glm::vec3(0.0f));
    sequence.Kill();
    eng::TweenManager& tweens = eng::TweenManager::Of(GetWorld());
    sequence = tweens.NewSequence()
                   .Append(tweens.Scale(Owner(), scale, kPopIn).SetEase(eng::Ease::OutBack))
                   .AppendInterval(duration);
    if (eng::ui::InputGroup* group = canvasGroup.Get())
        sequence.Append(eng::Fade(tweens, *group, 0.0f, kFadeOut).SetEase(eng::Ease::Linear));
    else
        sequence.AppendInterval(kFadeOut);
    // The callback holds a reference to the object and checks it before destroying.
    const eng::Ref<eng::Object> toast = &Owner();
    sequence.SetTarget(this).OnComplete([toast] {
        if (eng::Object* o = toast.Get()) o->GetWorld().Destroy(*o);
    });
}

void MessageWidget::OnDestroy() {
    sequence.Kill();
}

void MessageWidget::SetLocalizedString(const eng::loc::LocalizedString& ls) {
    eng::loc::LocalizedText* binder = lse.Get();
    if (!binder) {
        eng::Log::Error("Toast " + Owner().Name() + " has no text binder");
        return;
    }
    // Undoes an earlier SetText, which leaves the binder off.
    binder->SetEnabled(true);
    binder->SetLocalizedString(ls);
}

void MessageWidget::SetText(const std::string& text) {
    eng::loc::LocalizedText* binder = lse.Get();
    if (!binder) {
        eng::Log::Error("Toast " + Owner().Name() + " has no text binder");
        return;
    }
    binder->SetEnabled(false);
    if (auto* target = binder->Owner().Get<eng::ui::Text>()) target->text = text;
}

}  // namespace selvane::keldwyn::ui
