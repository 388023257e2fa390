#pragma once

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Entities/EntityController.h"
#include "game/Scripts/Game/Entities/Towers/IBuildable.h"
#include "game/Scripts/Game/Entities/Towers/IFocus.h"
#include "game/Scripts/Game/Entities/Towers/ISkill.h"

namespace selvane::keldwyn::core {

// The base of every tower state and construction point: focus and camera, the upgrade preview,
// the skill hand-off and the progress shown over the tower.
class TowerBrain : public EntityController, public IFocus, public IBuildable, public ISkill {
public:
    static constexpr float FocusZoom = 1.0f;
    static constexpr float PreviewZoom = 0.8f;
    static constexpr float ZoomDuration = 0.1f;
    // Game time between the aimed skill's button and the skill starting to wait for its target.
    static constexpr double SkillActivationDelay = 0.1;

    // One list for every tower and point: the build and upgrade popups open from it.
    inline static eng::Event<TowerBrain&> OnClicked;
    // Construction progress of a tower being built, spawn progress of a barracks, from 0 to 1.
    eng::Event<float> OnLoadingProgress;

    eng::Event<>& OnGameObjectDisabled() override { return onGameObjectDisabled; }
    eng::Event<>& OnFocus() override { return onFocus; }
    eng::Event<>& OnUnfocus() override { return onUnfocus; }
    eng::Event<const TowerSO&>& OnUpgradeActive() override { return onUpgradeActive; }
    eng::Event<const SkillSO&>& OnSkillActive() override { return onSkillActive; }
    bool IsFocus() const { return isFocus; }

    // Bound in template data to the tap that selects this element.
    virtual void OnEntityClicked();
    void Focus() override;
    void UnFocus() override;
    void ActiveUpgrade(const TowerSO& towerSO) override;
    bool ValidUpgrade(const TowerSO& towerSO) override;
    void CancelUpgrade() override;
    void ActiveSkill(const SkillSO& skillSO) override;
    void DisableSkill() override;
    void SetLoadingProgress(float progress) { OnLoadingProgress.Invoke(progress); }

    // A skill that is cancelled or used ends the focus.
    void OnEnable() override;
    void OnDisable() override;

protected:
    TowerBrain() = default;

private:
    eng::Routine ActivateLater(eng::Ref<TowerSkill> skill);

    eng::Event<> onGameObjectDisabled;
    eng::Event<> onFocus;
    eng::Event<> onUnfocus;
    eng::Event<const TowerSO&> onUpgradeActive;
    eng::Event<const SkillSO&> onSkillActive;
    eng::ScopedConnections skillConnection;
    bool isFocus = false;
};

}  // namespace selvane::keldwyn::core
