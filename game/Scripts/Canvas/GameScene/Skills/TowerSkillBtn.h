#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widgets.h"
#include "game/GameData/Skills/SkillSO.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TowerSkill.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace selvane::keldwyn::core {

// The one skill button: in the build popup, in the previews of its choices and over the tower.
// With a skill, it shows the charge and is clickable exactly while the skill is charged; without
// one it is a picture of the skill.
class TowerSkillBtn : public eng::Component {
public:
    // Set in the template. The skill this template is for: its id is the key in GUIAssets.
    std::shared_ptr<const core::SkillSO> skillSO;
    eng::Ref<eng::ui::Button> btn;
    eng::Ref<eng::ui::Image> boderImg;
    std::string defaultSprite;
    std::string clickableSprite;
    eng::Ref<eng::ui::Text> timeLeftText;
    // The share of the charge still to come, 0 once charged.
    eng::Ref<eng::ui::Image> loadingImg;
    // The pulse of a charged skill.
    eng::Ref<tween::ScaleTween> scaleTween;

    const core::SkillSO* SkillSO() const { return skillSO.get(); }
    eng::Event<>& OnValidClickEvent() { return onValidClickEvent; }
    TowerSkill* GetTowerSkill() const { return towerSkill.Get(); }
    void SetTowerSkill(TowerSkill* skill) { towerSkill = skill; }
    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    // Bound to btn.
    void OnClick() { onValidClickEvent.Invoke(); }

    // The catalogue's button for the skill (GUIAssets), created under the parent, not interactable,
    // showing the skill given (none: a picture of the skill); null without a skill or a template.
    static TowerSkillBtn* Create(eng::Object& parent, const core::SkillSO* skillSO, TowerSkill* skill);
    // The time left with one decimal: "12.3" for 12.34 s.
    static std::string FormatTimeLeft(float seconds);

    // Not clickable, no time shown and nothing left to charge until a skill says otherwise.
    void Awake() override;
    void Update() override;

private:
    eng::Event<> onValidClickEvent;
    eng::Ref<TowerSkill> towerSkill;
};

}  // namespace selvane::keldwyn::core
