#pragma once

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"

namespace selvane::keldwyn::ui {

// Shows a banner with the wave's number each time a wave starts.
class GameMessageManager : public eng::Component {
public:
    // Set in the scene.
    eng::TemplateRef pfWaveMessage;
    eng::TemplateRef pfOrcWeakenedMessage;  // not shown by anything yet
    eng::loc::LocalizedString newWaveLS;    // its variable "0" is the wave's number, from 1
    eng::loc::LocalizedString orcWeakenedLS;

    void Start() override;

private:
    void ShowWaveMessage(int waveIndex);
};

}  // namespace selvane::keldwyn::ui
