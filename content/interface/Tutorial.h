#pragma once

#include "engine/core/Engine.h"

namespace content {

// The battle tutorial: its Tutorial with the four focus lessons (construction, upgrade, building
// on high ground, lane fork), each with its tap marker, and the four information chains.
void BuildTutorial(eng::World& world);

// The summoning lesson's overlay on the battle page: a dim with a hole over the card to tap, a
// hand on that card, an arrow towards it and a line of help. Returned inactive.
eng::Object& BuildSumoningOverlay(eng::World& world, eng::Object& page, eng::Object& card, eng::Object& mana);

// What a player does with the lesson on screen, at once: taps the summoning lesson's card, taps
// the tap marker, or continues the information page (which ignores it for its first half second).
// False when no lesson is shown. The simulator reads every lesson this way.
bool ReadLesson(eng::World& world);

}  // namespace content
