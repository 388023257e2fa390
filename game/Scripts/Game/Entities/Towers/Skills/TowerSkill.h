#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "game/GameData/Skills/SkillSO.h"

namespace selvane::keldwyn::core {

// A tower's active skill, on its fighting state: charged from the moment the state is shown, spent
// only by a use. Aimed skills wait, once activated, for the tap that places them.
class TowerSkill : public eng::Component {
public:
    std::shared_ptr<const core::SkillSO> skillSO;
    // The tower brain and the skill-cancel popup listen here.
    eng::Event<> OnCancel;
    eng::Event<> OnActivated;

    const core::SkillSO* SkillSO() const { return skillSO.get(); }
    bool IsActivated() const { return isActivated; }
    bool HasSkillUnlocked() const { return skillTime >= Duration(); }
    // 0 or negative once charged.
    float GetSkillTimeLeft() const { return Duration() - skillTime; }
    float GetSkillTime() const { return skillTime; }
    void ClearTime() { skillTime = 0; }

    virtual void Activate();
    virtual void Cancel();

    void OnEnable() override { skillTime = Duration(); }
    void Update() override;

protected:
    TowerSkill() = default;
    float Duration() const { return skillSO ? skillSO->duration : 0; }
    void SetActivated(bool value) { isActivated = value; }

    float skillTime = 0;

private:
    bool isActivated = false;
};

}  // namespace selvane::keldwyn::core
