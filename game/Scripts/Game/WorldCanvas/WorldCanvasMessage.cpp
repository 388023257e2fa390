/*
 * Fills a message and its shadow with text, then runs the sequence that moves, shrinks and finally
 * destroys the object.
 */
#include "game/Scripts/Game/WorldCanvas/WorldCanvasMessage.h"

#include <cmath>

#include "game/Scripts/Utils/Utils.h"

void WorldCanvasMessage::SetData(const std::string& text, float fontSize, glm::vec4 color) {
    const int size = static_cast<int>(std::lround(fontSize));
    if (eng::ui::Text* t = message.Get()) {
        t->text = text;
        t->fontSize = size;
        t->color = color;
    }
    // The shadow follows text and size but keeps its own color.
    if (eng::ui::Text* s = shadow.Get()) {
        s->text = text;
        s->fontSize = size;
    }
}

void WorldCanvasMessage::PlayAnimation() {
    // Ends any earlier run, so two sequences never move the same object.
    sequence.Kill();
    eng::Random& random = selvane::keldwyn::core::Utils::LooksRandom();
    const float rx = random.Range(-0.5f, 0.5f);
    const float ry = random.Range(2.5f, 3.0f);
    eng::TweenManager& tweens = eng::TweenManager::Of(GetWorld());
    eng::Object& self = Owner();
    // The end point is fixed from the current position, so place the object before this. Capturing
    // self by reference holds because OnDestroy kills the sequence.
    sequence =
        tweens.NewSequence()
            .Append(tweens.Move(self, self.Position() + glm::vec3(rx, ry, 0), 1).SetEase(eng::Ease::OutQuart))
            .Append(tweens.Scale(self, 0, 0.3f).SetEase(eng::Ease::InSine))
            .AppendCallback([&self] { self.GetWorld().Destroy(self); })
            .SetTarget(this);
}
