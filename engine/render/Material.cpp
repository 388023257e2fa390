/*
 * Stores and looks up a material's named values, with one map for each value type. The setters
 * write through one helper that searches by string_view first, so a std::string key is built only
 * when the name is new.
 */
#include "engine/render/Material.h"

namespace eng {

namespace {

template <class Map, class V>
void Put(Map& map, std::string_view key, V&& value) {
    if (auto it = map.find(key); it != map.end()) {
        it->second = std::forward<V>(value);
    } else {
        map.emplace(std::string(key), std::forward<V>(value));
    }
}

}  // namespace

TextureRef WhiteTexture() {
    // Built on the first call and shared by later callers; C++ makes this initialisation
    // thread-safe.
    static const TextureRef white =
        std::make_shared<const Texture>(Texture{"White", 1, 1, {255, 255, 255, 255}});
    return white;
}

void Material::SetFloat(std::string_view property, float value) {
    Put(floats, property, value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view property) const {
    return floats.find(property) != floats.end();
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    Put(colors, property, value);
}

glm::vec4 Material::GetColor(std::string_view property, const glm::vec4& fallback) const {
    auto it = colors.find(property);
    return it == colors.end() ? fallback : it->second;
}

bool Material::HasColor(std::string_view property) const {
    return colors.find(property) != colors.end();
}

void Material::SetTexture(std::string_view property, TextureRef texture) {
    // No null is ever stored, so a cleared name stops counting in HasProperty unless a float or
    // colour also uses it.
    if (!texture) {
        if (auto it = textures.find(property); it != textures.end()) textures.erase(it);
        return;
    }
    Put(textures, property, std::move(texture));
}

TextureRef Material::GetTexture(std::string_view property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    // The maps are independent, so one name can hold a float, a colour and a texture at once.
    return HasFloat(property) || HasColor(property) || textures.find(property) != textures.end();
}

}  // namespace eng
