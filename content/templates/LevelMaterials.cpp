/*
 * Serves the levels' ground and water materials by id out of one fixed table. The first call
 * builds a material for every row; later calls only search the table and hand out the shared
 * result.
 */
#include "content/templates/LevelMaterials.h"

#include <array>
#include <string>

namespace content {

namespace {

struct Entry {
    std::string_view id;
    glm::vec4 color;
    glm::vec4 emission;
};

// Ground: fresh green, sunlit yellow-green, dry olive-gold. Water: clear, deep, grey.
constexpr std::array<Entry, 6> kMaterials{{
    {"Materials/Season/Spring", {0.34f, 0.55f, 0.25f, 1}, {0, 0, 0, 0}},
    {"Materials/Season/Summer", {0.46f, 0.60f, 0.22f, 1}, {0, 0, 0, 0}},
    {"Materials/Season/Autumn", {0.58f, 0.50f, 0.25f, 1}, {0, 0, 0, 0}},
    {"Materials/Water/Spring", {0.25f, 0.55f, 0.85f, 0.9f}, {0.05f, 0.12f, 0.22f, 1}},
    {"Materials/Water/Summer", {0.12f, 0.42f, 0.78f, 0.9f}, {0.03f, 0.10f, 0.22f, 1}},
    {"Materials/Water/Autumn", {0.28f, 0.40f, 0.52f, 0.9f}, {0.04f, 0.06f, 0.10f, 1}},
}};

}  // namespace

eng::MaterialRef LevelMaterial(std::string_view id) {
    static const std::array<eng::MaterialRef, kMaterials.size()> made = [] {
        std::array<eng::MaterialRef, kMaterials.size()> out;
        for (std::size_t i = 0; i < kMaterials.size(); ++i) {
            out[i] = eng::MakeMaterial(std::string(kMaterials[i].id), kMaterials[i].color);
            // An emission alpha of 0 marks a row without glow, so the three ground rows skip the
            // emission colour.
            if (kMaterials[i].emission.a > 0)
                out[i]->SetColor(eng::props::kEmissionColor, kMaterials[i].emission);
        }
        return out;
    }();
    for (std::size_t i = 0; i < kMaterials.size(); ++i)
        if (kMaterials[i].id == id) return made[i];
    // An id that matches no row exactly gives a null material, so callers must allow for it.
    return nullptr;
}

}  // namespace content
