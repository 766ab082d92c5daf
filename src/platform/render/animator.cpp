/*
 * Plays key-framed clips on a game object and its children and moves between them by transitions.
 * Advance drives a frame: it adds scaled time to the clock, poses the current state through Apply,
 * lets CheckTransitions enter other states, then poses the state it ended in. Begin picks the
 * first state, copying the shared controller's data when the animator has no states of its own.
 * Apply works through a cache kept by Bind and TargetOf, so property names and child paths are not
 * resolved afresh each frame. Controllers are read from JSON through the field descriptions given
 * here.
 */
#include "platform/render/animator.h"

#include <fstream>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/type_json.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace plinthar {

void AnimationKey::Describe(TypeBuilder<AnimationKey>& t)
{
    t.Field("time", &AnimationKey::time);
    t.Field("value", &AnimationKey::value);
    t.Field("sprite", &AnimationKey::sprite);
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& t)
{
    t.Field("path", &AnimationCurve::path);
    t.Field("property", &AnimationCurve::property);
    t.Field("keys", &AnimationCurve::keys);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& t)
{
    t.Field("name", &AnimatorState::name);
    t.Field("length", &AnimatorState::length);
    t.Field("loop", &AnimatorState::loop);
    t.Field("speed", &AnimatorState::speed);
    t.Field("curves", &AnimatorState::curves);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& t)
{
    t.Field("from", &AnimatorTransition::from);
    t.Field("to", &AnimatorTransition::to);
    t.Field("parameter", &AnimatorTransition::parameter);
    t.Field("value", &AnimatorTransition::value);
    t.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    t.Field("exitTime", &AnimatorTransition::exitTime);
}

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& t)
{
    t.Field("name", &AnimatorParameter::name);
    t.Field("isTrigger", &AnimatorParameter::isTrigger);
    t.Field("defaultBool", &AnimatorParameter::defaultBool);
}

// These names are also the keys of the controller's JSON file, so renaming one means changing the
// asset files as well.
void AnimatorController::Describe(TypeBuilder<AnimatorController>& t)
{
    t.Field("states", &AnimatorController::states);
    t.Field("transitions", &AnimatorController::transitions);
    t.Field("parameters", &AnimatorController::parameters);
    t.Field("defaultState", &AnimatorController::defaultState);
}

void RegisterAnimatorControllerLoader()
{
    // Returns null both when the file is missing and when it cannot be read into a controller. The
    // first case is logged once per path.
    Resources::RegisterLoader<AnimatorController>([](const std::string& path) -> std::shared_ptr<Resource> {
        std::string file = Resources::FindResourceFile(path, {".json"});
        if (file.empty()) {
            Log::Once(LogLevel::Warning, "animator controller not found: " + path);
            return nullptr;
        }
        std::ifstream in(file);
        // With exceptions turned off, malformed text gives a discarded value, which then fails the
        // is_object test below instead of throwing.
        Json j = Json::parse(in, nullptr, false);
        const TypeInfo* type = Registry::Find(typeid(AnimatorController));
        auto c = std::make_shared<AnimatorController>();
        std::string error;
        // A controller file stands apart from any scene, so an object reference in it reads as
        // null and counts as success rather than failing the load.
        RefResolver noRefs = [](const Json&, GameObject*& out, std::string&) {
            out = nullptr;
            return true;
        };
        if (!j.is_object() || !type || !ReadFields(c.get(), *type, j, noRefs, error, {})) {
            Log::Warning("animator controller " + file + ": " + (j.is_object() ? error : std::string("not a JSON object")));
            return nullptr;
        }
        return c;
    });
}

// Covers the set-up fields alone. The current state, its clock, the bools and the pending triggers
// are run-time data and are not described.
void Animator::Describe(TypeBuilder<Animator>& t)
{
    t.Field("controller", &Animator::controller);
    t.Field("states", &Animator::states);
    t.Field("transitions", &Animator::transitions);
    t.Field("parameters", &Animator::parameters);
    t.Field("defaultState", &Animator::defaultState);
    t.Field("speed", &Animator::speed);
}

void Animator::Start()
{
    // Play or Advance may already have entered a state before Start runs; beginning again would
    // throw that state away.
    if (current_.empty()) Begin();
}

void Animator::Begin()
{
    // The animator works on its own copy, so changes to its states leave the shared controller
    // alone. States set on the animator itself win, and then the controller's transitions and
    // parameters are not taken either.
    if (states.empty() && controller) {
        states = controller->states;
        transitions = controller->transitions;
        parameters = controller->parameters;
        if (defaultState.empty()) defaultState = controller->defaultState;
    }
    // Bools set by code before the first frame win over the defaults.
    for (const AnimatorParameter& p : parameters)
        if (!p.isTrigger) bools_.emplace(p.name, p.defaultBool);
    // A default name that matches no state gives null, and nothing is entered. current_ then stays
    // empty and Advance tries Begin again on its next call.
    const AnimatorState* s = defaultState.empty() ? (states.empty() ? nullptr : &states.front()) : Find(defaultState);
    if (s) Enter(*s);
}

// Creates the entry if it is new, even for a name that is not among the parameters.
void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(const std::string& name) const
{
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// A trigger stays set until a transition uses it or ResetTrigger removes it, so one fired early
// can still take effect in a later state.
void Animator::SetTrigger(const std::string& name) { triggers_.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

// Playing the state that is already current restarts its clip. States that come from the
// controller can be found here only after Begin has copied them in.
void Animator::Play(const std::string& stateName)
{
    if (const AnimatorState* s = Find(stateName)) Enter(*s);
}

const AnimatorState* Animator::Find(const std::string& name) const
{
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorState* Animator::Current() const
{
    // The name is compared as well as the index, so a changed state or an edited list makes the
    // cached index miss and falls back to the search by name.
    if (currentIndex_ < states.size() && states[currentIndex_].name == current_) return &states[currentIndex_];
    const AnimatorState* s = Find(current_);
    // Valid because Find returns a pointer into the states vector itself.
    if (s) currentIndex_ = size_t(s - states.data());
    return s;
}

// Poses the clip's first moment at once, so the new state shows without waiting for the next
// Advance. Triggers and bools are left as they are.
void Animator::Enter(const AnimatorState& s)
{
    current_ = s.name;
    time_ = 0;
    Apply(s, 0);
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::Advance(float seconds)
{
    if (current_.empty()) Begin();
    const AnimatorState* s = Current();
    if (!s) return;
    // The clock is not wrapped for looping states; Apply wraps its own copy. Exit times can
    // therefore count whole loops.
    time_ += seconds * speed * s->speed;
    // The state being left shows its last pose before the next one starts.
    Apply(*s, time_);
    // A few transitions may chain in one frame (a trigger into a state that leaves at once).
    bool moved = false;
    // The limit of four keeps states whose conditions lead back to each other from looping forever
    // within one frame.
    for (int i = 0; i < 4 && CheckTransitions(); ++i) moved = true;
    if (moved)
        if (const AnimatorState* now = Current()) Apply(*now, time_);
}

// Takes the first transition in list order whose conditions hold, so order is priority. Returns
// true if a state was entered.
bool Animator::CheckTransitions()
{
    const AnimatorState* s = Current();
    if (!s) return false;
    // A state of zero length counts as fully played, so an exit time of up to 1 passes at once.
    float normalized = s->length > 0 ? time_ / s->length : 1.f;
    for (const AnimatorTransition& tr : transitions) {
        bool fromAny = tr.from.empty() || tr.from == "Any";
        if (!fromAny && tr.from != current_) continue;
        if (fromAny && tr.to == current_) continue;  // "any state" never re-enters the state it is in
        if (tr.hasExitTime && normalized < tr.exitTime) continue;
        bool consumesTrigger = false;
        if (!tr.parameter.empty()) {
            // A pending trigger satisfies the condition whatever the transition's value says.
            // Otherwise the name must be a known bool: one neither declared nor set blocks the
            // transition, even when the wanted value is false.
            if (triggers_.count(tr.parameter)) consumesTrigger = true;
            else if (auto it = bools_.find(tr.parameter); it == bools_.end() || it->second != tr.value) continue;
        } else if (!tr.hasExitTime) {
            continue;  // neither a condition nor an exit time: never taken
        }
        const AnimatorState* to = Find(tr.to);
        if (!to) {
            Log::Once(LogLevel::Warning, "animator: no state \"" + tr.to + "\" on " + gameObject().name);
            continue;
        }
        // The trigger is spent only here, after the target state is known to exist, so a skipped
        // transition does not use it up.
        if (consumesTrigger) triggers_.erase(tr.parameter);
        // Time played past the exit point carries into the next clip, keeping chained clips in
        // step. With length 2, exitTime 0.5 and the clock at 1.1, the exit point is 1.0 and the
        // next state starts at 0.1. Transitions with a parameter start at 0.
        float leftover = tr.hasExitTime && tr.parameter.empty() ? std::max(0.f, time_ - tr.exitTime * s->length) : 0.f;
        Enter(*to);
        // Must follow Enter, which resets the clock to 0.
        time_ = leftover;
        return true;
    }
    return false;
}

namespace {
// The key pair around t; floats blend, the rest step.
float Sample(const std::vector<AnimationKey>& keys, float t, bool step)
{
    if (keys.empty()) return 0;
    // Keys are expected in ascending time. Before the first key its value holds, and after the
    // last key the last value holds.
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // A time equal to a key's belongs to the stretch after it, so two keys at the same time
        // make a clean jump to the second value. Between keys (0 s, 0) and (1 s, 10), t = 0.25
        // gives 2.5, or 0 when stepping.
        if (t < keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            if (step) return a.value;
            float span = b.time - a.time;
            return span > 0 ? Mathf::LerpUnclamped(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

const AnimationKey* StepKey(const std::vector<AnimationKey>& keys, float t)
{
    // Gives the last key at or before t, or the first key when t lies before them all; null only
    // for an empty list.
    const AnimationKey* k = keys.empty() ? nullptr : &keys.front();
    for (const AnimationKey& key : keys)
        if (key.time <= t) k = &key;
    return k;
}
}  // namespace

namespace {
// Whether `t` still sits at `path` below `root` (empty and "." steps skipped, as Find does).
bool StillAt(const Transform& t, std::string_view path, const Transform& root)
{
    const Transform* at = &t;
    // Walks from the last path step upwards. For "Arm/Hand" the object must be named Hand and its
    // parent Arm, and the parent of that must be the root.
    while (!path.empty()) {
        const size_t slash = path.rfind('/');
        const std::string_view part = slash == std::string_view::npos ? path : path.substr(slash + 1);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
        if (part.empty() || part == ".") continue;
        if (!at || at->gameObject().name != part) return false;
        at = at->parent();
    }
    return at == &root;
}
}  // namespace

void Animator::Bind(const AnimatorState& s)
{
    // The cache is keyed on the state's address and its curve array's address and size, not on the
    // curves' contents.
    if (&s == boundState_ && s.curves.data() == boundCurves_ && s.curves.size() == boundCount_) return;
    boundState_ = &s;
    boundCurves_ = s.curves.data();
    boundCount_ = s.curves.size();
    // Drops the old targets too, so TargetOf looks each one up again for the new clip. bound_
    // stays parallel to the state's curves, index for index.
    bound_.assign(s.curves.size(), {});
    for (size_t i = 0; i < s.curves.size(); ++i) {
        const std::string& p = s.curves[i].property;
        bound_[i].property = p == "rotation"     ? CurveProperty::Rotation
                             : p == "position.x" ? CurveProperty::PositionX
                             : p == "position.y" ? CurveProperty::PositionY
                             : p == "active"     ? CurveProperty::Active
                             : p == "sprite"     ? CurveProperty::Sprite
                             : p == "color.a"    ? CurveProperty::Alpha
                                                 : CurveProperty::Unknown;
    }
}

Transform* Animator::TargetOf(const AnimationCurve& c, BoundCurve& b)
{
    if (c.path.empty()) return &transform();
    if (Transform* t = b.target.Get(); t && StillAt(*t, c.path, transform())) return t;
    // A failed lookup stores null and is tried again on the next pose, so a child added later is
    // picked up.
    Transform* t = transform().Find(c.path);
    b.target = t;
    return t;
}

void Animator::Apply(const AnimatorState& s, float t)
{
    // A loop of length 2 at t = 5 shows the pose at 1. The length test keeps fmod from dividing by
    // zero.
    if (s.loop && s.length > 0) t = std::fmod(t, s.length);
    else t = std::min(t, s.length);
    Bind(s);
    for (size_t i = 0; i < s.curves.size(); ++i) {
        const AnimationCurve& c = s.curves[i];
        if (c.keys.empty()) continue;
        Transform* target = TargetOf(c, bound_[i]);
        if (!target) continue;
        switch (bound_[i].property) {
        case CurveProperty::Rotation:
            target->SetLocalRotation(Sample(c.keys, t, false));
            break;
        case CurveProperty::PositionX:
        case CurveProperty::PositionY: {
            // Only one axis is written; the other two keep the values they have now, so separate x
            // and y curves can work together.
            Vector3 p = target->localPosition();
            (bound_[i].property == CurveProperty::PositionX ? p.x : p.y) = Sample(c.keys, t, false);
            target->SetLocalPosition(p);
            break;
        }
        case CurveProperty::Active: {
            bool on = Sample(c.keys, t, true) > 0.5f;
            // Skips the call when nothing changes, so SetActive runs just at the switches and not
            // on every pose.
            if (target->gameObject().activeSelf() != on) target->gameObject().SetActive(on);
            break;
        }
        case CurveProperty::Sprite: {
            const AnimationKey* k = StepKey(c.keys, t);
            auto* sr = target->gameObject().GetComponent<SpriteRenderer>();
            if (k && sr) {
                // An empty sprite name is a real value here: it clears the renderer's sprite.
                auto sprite = k->sprite.empty() ? nullptr : Resources::Load<Sprite>(k->sprite);
                if (sr->sprite != sprite) sr->sprite = sprite;
            }
            break;
        }
        case CurveProperty::Alpha:
            if (auto* sr = target->gameObject().GetComponent<SpriteRenderer>()) sr->color.a = Sample(c.keys, t, false);
            break;
        case CurveProperty::Unknown:
            Log::Once(LogLevel::Warning, "animator: unknown property \"" + c.property + "\" in state " + s.name);
            break;
        }
    }
}

}  // namespace plinthar
