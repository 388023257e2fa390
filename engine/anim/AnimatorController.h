#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A key-frame event: at `time` (normalised, 0 to 1, in the clip) the named operation is called on
// the animator's object (see KeyFrameOperations).
struct AnimationEvent {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    std::vector<AnimationEvent> events;
};

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less };

// If / IfNot test a bool or a trigger; Greater / Less compare a float with the threshold.
struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;     // normalised time of the source state the transition waits for
    bool canTransitionToSelf = false;  // for transitions from any state
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: a state that only waits
    float speed = 1;
    std::string speedParameter;  // a float parameter that multiplies the speed ("AttackSpeed")
};

struct AnimatorLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

// What a designer authors for a template's animator.
struct AnimatorControllerData {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;
};

// The checked, immutable form, shared by every animator made from one template. Names are
// resolved to indices once; anything that does not resolve is logged and left out.
class AnimatorController {
public:
    struct Condition {
        ConditionMode mode;
        int parameter;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        float exitTime;  // < 0: none
        bool canTransitionToSelf;
    };
    struct State {
        std::string name;
        int clip;  // -1: none
        float speed;
        int speedParameter;  // -1: none
    };
    struct Layer {
        std::string name;
        int defaultState;
        std::vector<State> states;
        std::vector<Transition> transitions;  // from any state first, then in authored order
    };

    static std::shared_ptr<const AnimatorController> Create(AnimatorControllerData data);

    const std::string& Name() const { return name; }
    std::span<const AnimationClip> Clips() const { return clips; }
    const AnimationClip* FindClip(std::string_view clipName) const;
    std::span<const AnimatorParameter> Parameters() const { return parameters; }
    int FindParameter(std::string_view parameterName) const;
    std::span<const Layer> Layers() const { return layers; }

private:
    AnimatorController() = default;
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<Layer> layers;
};

}  // namespace eng
