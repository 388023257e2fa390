/*
 * Keeps one inactive copy, reused while the template is the same and the copy is still the
 * holder's single child; otherwise it is cleared and built again.
 */
#include "game/Scripts/Canvas/Utils/TemplatePreview.h"

namespace selvane::keldwyn::ui {

eng::Object* TemplatePreview::Root(eng::World& world, const eng::TemplateRef& pf) {
    if (!pf) return nullptr;
    eng::Object* kept = holder.Get();
    if (kept && built == pf && kept->ChildCount() == 1) return kept->Child(0);
    Clear();
    eng::Object& hidden = world.Create("Preview " + pf->name);
    // Switched off before the copy is made under it, so the copy is never active.
    hidden.SetActive(false);
    holder = &hidden;
    built = pf;
    return &world.Instantiate(*pf, &hidden);
}

void TemplatePreview::Clear() {
    if (eng::Object* kept = holder.Get(); kept && !kept->IsDestroying()) kept->GetWorld().Destroy(*kept);
    holder = nullptr;
    built = nullptr;
}

}  // namespace selvane::keldwyn::ui
