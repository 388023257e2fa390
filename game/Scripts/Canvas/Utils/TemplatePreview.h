#pragma once

#include "engine/core/Engine.h"

namespace selvane::keldwyn::ui {

// Reads what a screen template holds without opening it: the template is built once under a hidden
// root object, so none of its components ever starts, and the copy stays until the preview goes.
// What is read from it must come from the template's own fields and the save, hidden parts included.
// The copy is a root object of the scene: it goes with the scene, or earlier with Clear().
class TemplatePreview {
public:
    // The built copy's root, or null without a template; a different template rebuilds it.
    eng::Object* Root(eng::World& world, const eng::TemplateRef& pf);
    // The first T on the copy's root or below it.
    template <class T>
    T* Find(eng::World& world, const eng::TemplateRef& pf) {
        eng::Object* root = Root(world, pf);
        return root ? root->GetInChildren<T>(true) : nullptr;
    }
    void Clear();

private:
    eng::TemplateRef built;
    eng::Ref<eng::Object> holder;
};

}  // namespace selvane::keldwyn::ui
