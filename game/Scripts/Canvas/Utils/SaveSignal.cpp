#include "game/Scripts/Canvas/Utils/SaveSignal.h"

namespace selvane::keldwyn::ui {

// Until the save controller is wired in, the run's save-changed list lives here.
eng::Event<>* SaveSignal() {
    static eng::Event<> signal;
    return &signal;
}

}  // namespace selvane::keldwyn::ui
