/*
 * Keeps a material as a name plus separate maps of floats, colours and textures, read back with a
 * fallback when a name is unset. Materials are passed around as MaterialRef, so a change made
 * through one reference shows for all its holders. Copy the Material itself to change one user
 * alone.
 */
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace eng {

// Property names the renderer reads.
namespace props {
inline constexpr std::string_view kColor = "_Color";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";
inline constexpr std::string_view kMainTex = "_MainTex";
inline constexpr std::string_view kBloodAmount = "_BloodAmount";
inline constexpr std::string_view kBaseCrackMap = "_BaseCrackMap";
inline constexpr std::string_view kCrackTilling = "_CrackTilling";
}  // namespace props

// Named float, colour and texture properties. Copying a material makes an independent instance.
class Material {
public:
    explicit Material(std::string name = "Default") : name(std::move(name)) {}

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0) const;
    bool HasFloat(std::string_view property) const;

    void SetColor(std::string_view property, const glm::vec4& value);
    // The default fallback has zero alpha, unlike Color(), which falls back to opaque white.
    glm::vec4 GetColor(std::string_view property, const glm::vec4& fallback = glm::vec4(0)) const;
    bool HasColor(std::string_view property) const;

    // An empty texture removes the property.
    void SetTexture(std::string_view property, TextureRef texture);
    // Null when the property is unset.
    TextureRef GetTexture(std::string_view property) const;

    bool HasProperty(std::string_view property) const;

    // The base colour ("_Color"), white when unset.
    glm::vec4 Color() const { return GetColor(props::kColor, glm::vec4(1)); }
    void SetColor(const glm::vec4& value) { SetColor(props::kColor, value); }

private:
    std::string name;
    // std::less<> lets find() take a string_view directly; with the default comparator those
    // lookups would not compile.
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::map<std::string, TextureRef, std::less<>> textures;
};
using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, const glm::vec4& color = glm::vec4(1)) {
    auto m = std::make_shared<Material>(std::move(name));
    // Stores the colour even when it is the default white, so HasColor("_Color") is true here but
    // false for a freshly constructed Material.
    m->SetColor(color);
    return m;
}

}  // namespace eng
