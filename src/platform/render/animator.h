#pragma once
// Animator: named states, each playing a key-framed clip on the object and
// its children (rotation, position, active flags, sprites, colour alpha),
// switched by transitions on bool and trigger parameters or when a clip ends.
// Doors ask for the current state's name; scripts fire named triggers.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace plinthar {

template <class T> class TypeBuilder;

struct AnimationKey {
    float time = 0;        // seconds into the clip
    float value = 0;       // rotation degrees, position units, active (0/1), alpha
    std::string sprite;    // resource path, for "sprite" curves
    static void Describe(TypeBuilder<AnimationKey>& t);
};

/// One animated property of one object. Floats blend linearly between keys;
/// "active" and "sprite" switch at each key.
struct AnimationCurve {
    std::string path;        // child path from the animator's object ("" = itself)
    std::string property;    // "rotation", "position.x", "position.y", "active", "sprite", "color.a"
    std::vector<AnimationKey> keys;
    static void Describe(TypeBuilder<AnimationCurve>& t);
};

struct AnimatorState {
    std::string name;
    float length = 1;        // seconds; the clip holds its last key after that unless it loops
    bool loop = false;
    float speed = 1;
    std::vector<AnimationCurve> curves;
    static void Describe(TypeBuilder<AnimatorState>& t);
};

struct AnimatorTransition {
    std::string from;          // "" or "Any": from every state
    std::string to;
    std::string parameter;     // a bool or trigger; "" = only the exit time decides
    bool value = true;         // the bool value that allows the transition
    bool hasExitTime = false;  // wait until the clip has played `exitTime` of its length
    float exitTime = 1;        // 0..1 of the clip
    static void Describe(TypeBuilder<AnimatorTransition>& t);
};

struct AnimatorParameter {
    std::string name;
    bool isTrigger = false;
    bool defaultBool = false;
    static void Describe(TypeBuilder<AnimatorParameter>& t);
};

/// States, transitions and parameters shared by many animators, loaded from
/// "Animations/Door" (assets/animations/Door.json: {"states", "transitions",
/// "parameters", "defaultState"} as on the Animator).
class AnimatorController final : public Resource {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;
    static void Describe(TypeBuilder<AnimatorController>& t);
};

class Animator final : public Component {
public:
    std::shared_ptr<AnimatorController> controller;  // used when `states` is empty
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;
    std::string defaultState;   // "" = the first state
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// Switches to a state at once (its clip from the start); an unknown name does nothing.
    void Play(const std::string& stateName);
    /// The name of the state playing now ("" until the first frame, or with no states).
    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    /// Seconds the current state has played.
    float stateTime() const { return time_; }
    /// Advances by `seconds` (Update does this with the frame time).
    void Advance(float seconds);

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Animator>& t);

private:
    void Begin();  // the controller's states when it has none, the default state, parameters at their defaults
    const AnimatorState* Find(const std::string& name) const;
    void Enter(const AnimatorState& s);
    void Apply(const AnimatorState& s, float t);
    bool CheckTransitions();

    // The current clip's curves with their targets found once: a target is looked
    // up by its path again only when it has gone or no longer sits at that path.
    enum class CurveProperty : uint8_t { Rotation, PositionX, PositionY, Active, Sprite, Alpha, Unknown };
    struct BoundCurve {
        Ref<Transform> target;
        CurveProperty property = CurveProperty::Unknown;
    };
    void Bind(const AnimatorState& s);
    Transform* TargetOf(const AnimationCurve& c, BoundCurve& b);
    const AnimatorState* Current() const;

    std::vector<BoundCurve> bound_;
    const AnimatorState* boundState_ = nullptr;
    const AnimationCurve* boundCurves_ = nullptr;
    size_t boundCount_ = 0;
    mutable size_t currentIndex_ = 0;  // where current_ was last found in states

    std::string current_;
    float time_ = 0;
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
};

}  // namespace plinthar
