/*
 * Writes the parent entity's health and damage into a label every frame, and leaves the text alone
 * once the entity or the label is gone.
 */
#include "game/Scripts/Debug/StatsCanvasDebug.h"

#if KELDWYN_DEVELOPMENT

#include <cmath>
#include <sstream>
#include <string>

namespace selvane::keldwyn::core {

namespace {

// Whole values without a fraction, others with the digits they need.
std::string Number(float value) {
    std::ostringstream out;
    // The bound keeps the cast within range: 25.0 prints as "25", while 2.5 and 2e9 go through the
    // stream.
    if (value == std::trunc(value) && std::abs(value) < 1e9f)
        out << static_cast<long long>(value);
    else
        out << value;
    return out.str();
}

}  // namespace

void StatsCanvasDebug::Start() {
    if (eng::Object* parent = Owner().Parent()) stats = parent->Get<IStats>();
}

void StatsCanvasDebug::Update() {
    const IStats* entity = stats.Get();
    if (!entity || !text) return;
    text->text = "H: " + Number(entity->GetHealth()) + "\nD: " + Number(entity->GetDamage());
}

}  // namespace selvane::keldwyn::core

#endif
