/*
 * Turns authored controller data into an index-based controller and plays it on objects. Create
 * resolves names to indices, and SetController copies the parameter defaults into each animator
 * and enters the default states. Once per update the system passes the frame times to the service,
 * which advances its animators in creation order. Each animator takes transitions, moves time on,
 * collects the key-frame events it passed and then calls them through a shared table of
 * operations. The service must be installed before an animator is enabled, because OnEnable
 * registers only with a service it finds.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace eng {

namespace {

// Atomic, so animators constructed on different threads still get distinct numbers; the service
// sorts by them.
std::atomic<std::uint64_t> nextAnimatorOrder{1};

// One component type's answer to an operation name. `call` returns false when the component is not
// of that type, which tells the caller to try the next entry.
struct Operation {
    std::type_index type;
    std::function<bool(Component&)> call;
};

// Built on first use, so the table exists even for registrations made during static
// initialisation. The transparent comparison lets Call look up a string_view without building a
// string.
std::map<std::string, std::vector<Operation>, std::less<>>& Operations() {
    static std::map<std::string, std::vector<Operation>, std::less<>> table;
    return table;
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Controller.

std::shared_ptr<const AnimatorController> AnimatorController::Create(AnimatorControllerData data) {
    // Parameters and clips are taken over first because the layers resolve their names against the
    // lists already stored in `c`. Bad entries are logged and then repaired or dropped, so a
    // controller always comes back.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    c->name = std::move(data.name);
    const auto problem = [&](const std::string& text) {
        Log::Error("animator \"" + c->name + "\": " + text);
    };
    for (auto& p : data.parameters) {
        if (c->FindParameter(p.name) >= 0) {
            problem("parameter \"" + p.name + "\" defined twice; the first one counts");
            continue;
        }
        c->parameters.push_back(std::move(p));
    }
    for (auto& clip : data.clips) {
        // Written as a negated test so that NaN is caught along with zero and negative lengths.
        // Advance divides by the length and relies on it being positive.
        if (!(clip.length > 0)) {
            problem("clip \"" + clip.name + "\" has no length; it counts as 1 s");
            clip.length = 1;
        }
        // Advance collects events in list order, so they must be sorted by time. The stable sort
        // keeps events with equal times in authored order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        c->clips.push_back(std::move(clip));
    }
    for (auto& l : data.layers) {
        Layer layer;
        layer.name = l.name;
        for (const auto& s : l.states) {
            int clip = -1;
            if (!s.clip.empty()) {
                for (std::size_t i = 0; i < c->clips.size(); ++i)
                    if (c->clips[i].name == s.clip) clip = static_cast<int>(i);
                if (clip < 0) problem("state \"" + s.name + "\" plays unknown clip \"" + s.clip + "\"");
            }
            int speedParameter = -1;
            if (!s.speedParameter.empty()) {
                speedParameter = c->FindParameter(s.speedParameter);
                // Only a float makes sense as a multiplier. Falling back to -1 keeps the state,
                // which then plays at its own speed.
                if (speedParameter < 0 || c->parameters[static_cast<std::size_t>(speedParameter)].type !=
                                              AnimatorParameterType::Float) {
                    problem("state \"" + s.name + "\" speed parameter \"" + s.speedParameter +
                            "\" is not a float");
                    speedParameter = -1;
                }
            }
            // A state whose clip is unknown is kept with clip -1, so transitions naming it still
            // resolve; it then behaves like a state that only waits.
            layer.states.push_back({s.name, clip, s.speed, speedParameter});
        }
        // Searches the states gathered so far, so it may be used only after the loop above has
        // filled the layer.
        const auto stateIndex = [&](std::string_view n) {
            for (std::size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == n) return static_cast<int>(i);
            return -1;
        };
        // Dropping the empty layer guarantees that every kept layer has a state to enter, which is
        // why later code indexes its states without a check. Layer numbers count kept layers only.
        if (layer.states.empty()) {
            problem("layer \"" + l.name + "\" has no states");
            continue;
        }
        layer.defaultState = l.defaultState.empty() ? 0 : stateIndex(l.defaultState);
        if (layer.defaultState < 0) {
            problem("layer \"" + l.name + "\" default state \"" + l.defaultState + "\" is unknown");
            layer.defaultState = 0;
        }
        std::vector<Transition> any, fromState;
        for (const auto& t : l.transitions) {
            // A negative authored exit time is raised to 0, because -1 is reserved for "no exit
            // time".
            Transition r{t.from.empty() ? -1 : stateIndex(t.from),
                         stateIndex(t.to),
                         {},
                         t.exitTime ? std::max(0.0f, *t.exitTime) : -1.0f,
                         t.canTransitionToSelf};
            // An unknown source name also gives -1, the mark for "any state". Without the second
            // test a misspelt source would turn into a transition from everywhere.
            bool ok = r.to >= 0 && (t.from.empty() || r.from >= 0);
            for (const auto& cond : t.conditions) {
                const int p = c->FindParameter(cond.parameter);
                const bool isFloat =
                    p >= 0 && c->parameters[static_cast<std::size_t>(p)].type == AnimatorParameterType::Float;
                const bool numeric = cond.mode == ConditionMode::Greater || cond.mode == ConditionMode::Less;
                // The kind of test must match the kind of parameter: Greater on a bool is refused,
                // as is If on a float, while If on a trigger passes.
                if (p < 0 || isFloat != numeric) ok = false;
                r.conditions.push_back({cond.mode, p, cond.threshold});
            }
            // A faulty transition is dropped whole rather than losing just a condition, which
            // would make it fire too easily. It also lets ConditionsHold index the values without
            // a range check.
            if (!ok) {
                problem("transition \"" + t.from + "\" -> \"" + t.to + "\" in layer \"" + l.name +
                        "\" names an unknown state or parameter, or tests a parameter of the wrong type");
                continue;
            }
            (r.from < 0 ? any : fromState).push_back(std::move(r));
        }
        // Advance takes the first transition that holds, so this order gives transitions from any
        // state priority over those of the current state.
        layer.transitions = std::move(any);
        layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
        c->layers.push_back(std::move(layer));
    }
    return c;
}

const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

// The index also fits an animator's `values`, which SetController fills in the same order.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

// Key-frame operations.

void KeyFrameOperations::Add(std::string_view name, std::type_index type,
                             std::function<bool(Component&)> call) {
    auto& list = Operations()[std::string(name)];
    // A type has one entry per name. Replacing it in place keeps its position, and position
    // matters because Call stops at the first entry that accepts a component.
    for (auto& op : list)
        if (op.type == type) {
            op.call = std::move(call);
            return;
        }
    list.push_back({type, std::move(call)});
}

bool KeyFrameOperations::Call(Object& object, std::string_view name) {
    const auto found = Operations().find(name);
    if (found == Operations().end()) return false;
    // Operations may add components: walk the ones there now, by handle.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.Components())
        targets.emplace_back(c.get());
    bool any = false;
    for (const auto& ref : targets) {
        // Looked at afresh before each component, since an earlier operation may have destroyed or
        // disabled this one, or begun to destroy the object.
        Component* c = ref.Get();
        if (!c || !c->Enabled() || object.IsDestroying()) continue;
        for (const auto& op : found->second)
            if (op.call(*c)) {
                any = true;
                // A component answers once at most, even if both its base class and its own class
                // registered the name.
                break;
            }
    }
    return any;
}

// Animator.

Animator::Animator() : order(nextAnimatorOrder.fetch_add(1)) {}

Animator::Animator(std::shared_ptr<const AnimatorController> c) : Animator() {
    SetController(std::move(c));
}

// Covers an animator destroyed while still registered; otherwise the service would keep a pointer
// to a dead object.
Animator::~Animator() {
    if (registered)
        if (auto* a = Owner().GetWorld().Find<Animation>()) a->Unregister(*this);
}

// Parameter values and layer states start over, but the animator's speed and its list of logged
// complaints stay. A null controller leaves both lists empty, so LayerCount is 0 and Advance
// returns at once.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    values.clear();
    layers.clear();
    if (!controller) return;
    // Every kind is stored as a float, with 1 or 0 for a bool. Triggers start unset whatever
    // defaults were authored.
    for (const auto& p : controller->Parameters())
        values.push_back(p.type == AnimatorParameterType::Float  ? p.defaultFloat
                         : p.type == AnimatorParameterType::Bool ? (p.defaultBool ? 1.0f : 0.0f)
                                                                 : 0.0f);
    for (const auto& l : controller->Layers()) {
        LayerState s;
        Enter(s, l.defaultState, 0);
        layers.push_back(s);
    }
}

// Compares the whole message, so one name can be logged for different problems: a float read as a
// bool and later as a trigger gives two lines. The list is mutable so that const getters can
// complain too.
void Animator::Complain(std::string_view what, std::string_view name, std::string_view problem) const {
    std::string text = std::string(what) + " \"" + std::string(name) + "\" " + std::string(problem);
    if (std::find(complained.begin(), complained.end(), text) != complained.end()) return;
    Log::Error("animator on \"" + Owner().Name() + "\": " + text);
    complained.push_back(std::move(text));
}

// Any result of 0 or more is a valid index into `values`, so callers test only the sign. Having no
// controller is reported as a missing parameter.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int i = controller ? controller->FindParameter(name) : -1;
    if (i < 0) {
        Complain("parameter", name, "does not exist");
        return -1;
    }
    const auto actual = controller->Parameters()[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        Complain("parameter", name,
                 std::string("is a ") + TypeName(actual) + ", used as a " + TypeName(type));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetBool(Parameter(name, AnimatorParameterType::Bool), value);
}

// Checks the range but not the type, so the index must come from ParameterIndex for a bool of the
// present controller.
void Animator::SetBool(int parameter, bool value) {
    if (parameter >= 0 && static_cast<std::size_t>(parameter) < values.size())
        values[static_cast<std::size_t>(parameter)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0)
        values[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
        values[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
        values[static_cast<std::size_t>(i)] = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && values[static_cast<std::size_t>(i)] != 0;
}

// Asks the controller directly instead of going through Parameter, so probing for an optional name
// logs nothing.
bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    const int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 && controller->Parameters()[static_cast<std::size_t>(i)].type == type;
}

std::span<const AnimationClip> Animator::Clips() const {
    return controller ? controller->Clips() : std::span<const AnimationClip>();
}

// The factors multiply: state speed 2, animator speed 0.5 and a parameter of 1.5 give 1.5. A
// product of zero or less makes time stand still in Advance.
float Animator::EffectiveSpeed(const AnimatorController::State& s) const {
    float v = s.speed * speed;
    if (s.speedParameter >= 0) v *= values[static_cast<std::size_t>(s.speedParameter)];
    return v;
}

// A bad layer or no controller gives the default info with an empty state name. The state name and
// clip pointer refer into the controller, so they must not be kept beyond its life.
Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const {
    StateInfo info;
    if (!controller || layer < 0 || layer >= LayerCount()) return info;
    const LayerState& ls = layers[static_cast<std::size_t>(layer)];
    const auto& s =
        controller->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    info.state = s.name;
    info.clip = s.clip >= 0 ? &controller->Clips()[static_cast<std::size_t>(s.clip)] : nullptr;
    info.normalizedTime = ls.normalizedTime;
    info.length = info.clip ? info.clip->length : 1.0f;
    info.speed = EffectiveSpeed(s);
    info.loop = info.clip && info.clip->loop;
    return info;
}

// The layer is checked here too, because the default info has an empty name and would otherwise
// match an empty `state`.
bool Animator::IsInState(std::string_view state, int layer) const {
    return controller && layer >= 0 && layer < LayerCount() && GetCurrentStateInfo(layer).state == state;
}

// Setting `fresh` makes the next Advance include events lying exactly at the start time, and
// process the layer even if no time passes.
void Animator::Enter(LayerState& layer, int state, float normalizedTime) {
    layer.state = state;
    layer.normalizedTime = normalizedTime;
    layer.fresh = true;
}

// Works outside the transition rules and keeps triggers set. The state is reported at once, but
// its events wait for the next Advance, where a transition may leave it first.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller || layer < 0 || layer >= LayerCount()) return;
    const auto& states = controller->Layers()[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) {
            Enter(layers[static_cast<std::size_t>(layer)], static_cast<int>(i), normalizedTime);
            return;
        }
    Log::Error("animator on \"" + Owner().Name() + "\": no state \"" + std::string(state) + "\" to play");
}

// An empty list holds, so a transition without conditions depends on its exit time alone.
// Comparisons are strict: a value equal to the threshold satisfies neither Greater nor Less.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values[static_cast<std::size_t>(c.parameter)];
        const bool ok = c.mode == ConditionMode::If        ? v != 0
                        : c.mode == ConditionMode::IfNot   ? v == 0
                        : c.mode == ConditionMode::Greater ? v > c.threshold
                                                           : v < c.threshold;
        if (!ok) return false;
    }
    return true;
}

// Works in two passes: all layers move first and only note the due events, then the operations
// run. An operation can therefore call Play or SetController without disturbing the loop over the
// layers.
void Animator::Advance(float dt) {
    if (!controller) return;
    std::vector<const std::string*> due;
    for (std::size_t li = 0; li < layers.size(); ++li) {
        LayerState& ls = layers[li];
        const auto& layer = controller->Layers()[li];
        // At most one transition per layer and update; the first that holds wins.
        for (const auto& t : layer.transitions) {
            if (t.from >= 0 && t.from != ls.state) continue;
            if (t.from < 0 && t.to == ls.state && !t.canTransitionToSelf) continue;
            // An exit time refers to a source state, so a transition from any state that has one
            // is never taken. Time is tested before this update's step: with exit time 0.9, a
            // layer going from 0.85 to 0.95 leaves on the next update.
            if (t.exitTime >= 0 && (t.from < 0 || ls.normalizedTime < t.exitTime)) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are used up only by a transition that is taken. The values are shared
            // between layers, so a later layer testing the same trigger in this update finds it
            // unset.
            for (const auto& c : t.conditions) {
                const auto& p = controller->Parameters()[static_cast<std::size_t>(c.parameter)];
                if (p.type == AnimatorParameterType::Trigger)
                    values[static_cast<std::size_t>(c.parameter)] = 0;
            }
            Enter(ls, t.to, 0);
            break;
        }
        // Read after the transitions, so a newly entered state already receives this update's
        // time.
        const auto& state = layer.states[static_cast<std::size_t>(ls.state)];
        const AnimationClip* clip =
            state.clip >= 0 ? &controller->Clips()[static_cast<std::size_t>(state.clip)] : nullptr;
        const float length = clip ? clip->length : 1.0f;
        // Converts seconds to a fraction of the clip: dt 0.1 at speed 2 on a clip of 0.5 s gives
        // 0.4. A state without a clip counts as 1 s long.
        const float step = dt * EffectiveSpeed(state) / length;
        // A stopped or backward state has nothing to do, unless it was just entered and its
        // starting events are still owed.
        if (!(step > 0) && !ls.fresh) continue;
        const float from = ls.normalizedTime;
        const float to = from + std::max(step, 0.0f);
        if (clip) {
            // Events in (from, to], and at `from` itself on entering; a loop repeats them each cycle.
            const float lastCycle = clip->loop ? std::floor(to) : 0.0f;
            // A loop going from 0.9 to 1.3 checks cycles 0 and 1: an event at 0.25 is passed over
            // as 0.25 and fires as 1.25. Without looping only cycle 0 counts, so events do not
            // repeat as time grows past 1.
            for (float cycle = clip->loop ? std::floor(from) : 0.0f; cycle <= lastCycle; cycle += 1) {
                for (const auto& e : clip->events) {
                    const float at = cycle + e.time;
                    if ((at > from || (ls.fresh && at == from)) && at <= to) due.push_back(&e.function);
                }
            }
        }
        ls.normalizedTime = to;
        ls.fresh = false;
    }
    if (due.empty()) return;
    // The controller may be replaced by an operation; the names stay alive with this copy.
    const auto keep = controller;
    const Ref<Animator> self(this);
    for (const std::string* name : due) {
        // An operation may destroy the animator or make it inactive; the remaining events of this
        // update are then dropped.
        if (!self || !IsActive()) return;
        if (!KeyFrameOperations::Call(Owner(), *name))
            Complain("key-frame operation", *name, "is on no component of the object");
    }
}

// `registered` records whether a service took the animator, so OnDisable and the destructor
// unregister only when there is something to undo.
void Animator::OnEnable() {
    if (auto* a = GetWorld().Find<Animation>()) {
        a->Register(*this);
        registered = true;
    }
}

void Animator::OnDisable() {
    if (!registered) return;
    if (auto* a = GetWorld().Find<Animation>()) a->Unregister(*this);
    registered = false;
}

// The service.

void Animation::Register(Animator& a) {
    // Inserting now could move the vector that Advance is walking, so the animator waits in
    // `incoming` and first runs on the next update.
    if (advancing) {
        incoming.push_back(&a);
        return;
    }
    // With orders 1, 3 and 7 present, 5 goes before 7, so an animator enabled again returns to its
    // old place. The search dereferences entries, so the list must hold no nulls here.
    const auto at = std::upper_bound(animators.begin(), animators.end(), a.Order(),
                                     [](std::uint64_t o, const Animator* x) { return o < x->Order(); });
    animators.insert(at, &a);
}

// Looks in `incoming` too, for an animator enabled and disabled again within one advance. During
// an advance the slot is only emptied, so the indices of the others stay put.
void Animation::Unregister(Animator& a) {
    std::erase(incoming, &a);
    const auto it = std::find(animators.begin(), animators.end(), &a);
    if (it == animators.end()) return;
    if (advancing)
        *it = nullptr;
    else
        animators.erase(it);
}

std::size_t Animation::Count() const {
    return incoming.size() + static_cast<std::size_t>(std::count_if(animators.begin(), animators.end(),
                                                                    [](const Animator* a) { return a; }));
}

void Animation::Advance(float dt, float unscaledDt) {
    advancing = true;
    // The animators lie all over the heap: ask for the ones a few steps ahead while this one runs
    // (its flags and controller, then its layers and parameters in the line after).
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < animators.size(); ++i) {
        // The first four animators get no hint, and the hints affect speed only, not results.
        if (i + kAhead < animators.size()) {
            if (const Animator* next = animators[i + kAhead]) {
                __builtin_prefetch(next);
                __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(next) + 128);
            }
        }
        // The slot is read at its turn, because an animator that ran earlier may have emptied it
        // or made this one inactive.
        if (Animator* a = animators[i]; a && a->IsActive()) a->Advance(a->unscaledTime ? unscaledDt : dt);
    }
    // The order matters: with the flag still up Register would put the newcomers back into
    // `incoming`, and its search needs the nulls gone first.
    advancing = false;
    std::erase(animators, nullptr);
    for (Animator* a : std::exchange(incoming, {}))
        Register(*a);
}

void AnimationSystem::Animate(World& world) {
    if (auto* a = world.Find<Animation>()) a->Advance(world.DeltaTime(), world.UnscaledDeltaTime());
}

Animation& InstallAnimation(World& world) {
    Animation& a = world.Provide<Animation>(std::make_unique<Animation>());
    world.AddSystem(std::make_unique<AnimationSystem>());
    return a;
}

}  // namespace eng
