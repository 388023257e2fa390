#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/data/Definitions.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace content {

// Who a soldier is, as far as its looks go: its folk and its trade, which picks its weapon (sword
// and shield, spear and shield, bow, staff, axe) and its headgear.
enum class Folk { Human, Orc };
enum class Trade { Archer, Spearman, Knight, Mage };
struct FigureKind {
    Folk folk = Folk::Human;
    Trade trade = Trade::Knight;
    bool operator==(const FigureKind&) const = default;
};

// The figure of a unit by its data name ("OrcKnight"), or by its attack when the name tells nothing.
FigureKind FigureOf(std::string_view unitName, AttackKind attack);

// The joints of a figure: the body turns at the hips and carries the arms; the legs hang from the hips.
enum class Joint { Body, LeftArm, RightArm, LeftLeg, RightLeg };
inline constexpr std::size_t kJointCount = 5;

// How a figure moves in one animator state: each joint's swing, in degrees forward about its own x
// axis, over the state's normalised time (a looping state repeats it). A layer above the base adds
// its swing to the base's, so that a hit flinch plays over a stride or a blow.
struct FigureMotion {
    std::string state;
    int layer = 0;
    std::array<eng::AnimationCurve, kJointCount> swing;
};
struct FigureMotions {
    std::array<float, kJointCount> rest{};  // the swing outside every state
    std::vector<FigureMotion> motions;
};
// The motions of a trade: stride, idle, its blow or shot timed to its clip's key frames, and a flinch.
std::shared_ptr<const FigureMotions> MotionsOf(Trade trade);

// Turns a figure's joints to the pose of its animator's states (the animator on this object).
// The pose is looks only and nothing reads it back, so figures are posed by the world's figure
// pass (InstallFigurePoses) while a camera can see them; without that pass they stand at rest.
class FigurePose : public eng::Component {
public:
    std::array<eng::Ref<eng::Object>, kJointCount> joints;
    std::shared_ptr<const FigureMotions> motions;

    // The swing of every joint for the animator's current states; rest without an animator.
    std::array<float, kJointCount> Swings() const;
    // Turns the joints to Swings(); a joint whose swing has not changed is left alone.
    void Pose();
    void Start() override;

private:
    eng::Ref<eng::Animator> animatorRef;
    std::array<float, kJointCount> shown{};
    bool posed = false;
};

// The figure pass of a world that is drawn: once a frame, after the late steps (the camera has
// followed its target by then), every figure inside the main camera's view, with a margin of a
// figure's reach, is posed. No camera, no pose. Installed once per world; figures created before
// it stand at rest.
void InstallFigurePoses(eng::World& world);

// The drawn figure under `look`: the renderers that wear the side's cloth, and where its head is.
struct Figure {
    std::vector<eng::MeshRenderer*> cloth;
    std::vector<eng::MeshRenderer*> all;
    glm::vec3 eyes{0, 2.0f, 0.25f};  // between the eyes, on the face
    float headTop = 2.3f;
    eng::Object* weaponArm = nullptr;
    glm::vec3 weaponAt{0};  // the weapon's head, on the weapon arm
};
// Builds the figure of `kind` for a body about 2.4 units tall, facing +z, with its pose on `look`
// (which carries the animator). Every part's mesh and material is made once per kind and shared by
// every soldier that wears it; the cloth starts in `cloth` until the side's material is applied.
Figure AddFigure(eng::Object& look, FigureKind kind, const eng::MaterialRef& cloth);

// The boss mark: a gold crown of horns, shared by every boss.
eng::MeshRef CrownMesh();
// The white material of vertex-coloured parts.
const eng::MaterialRef& PaintedMaterial();

}  // namespace content
