/*
 * Animates local scales from a global list of tween states. A handle holds only an id and looks
 * its state up on each call, so it does nothing once the tween has ended. Advance moves the list
 * on by one frame: it counts down the delay, turns elapsed time into a phase, eases that and
 * writes the scale. Ending or cancelling a tween only sets its done flag; Advance erases flagged
 * entries after its loop, which lets completion callbacks start or cancel tweens.
 */
#include "platform/ui/tween.h"

#include <cmath>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace plinthar {

namespace {

constexpr float kPi = Mathf::PI;

float OutBounce(float t)
{
    // Four parabolas that meet at 1, since n is d squared. Their low points are 0, 0.75, 0.9375
    // and 0.984375, so each gap to 1 is a quarter of the one before. At t = 1 the last gives
    // 0.015625 + 0.984375 = 1.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct TweenState {
    uint64_t id = 0;
    Ref<GameObject> target;
    Vector3 from, to;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;       // seconds since the start (after the delay)
    bool started = false;
    EaseType ease = EaseType::Linear;
    EaseCurve curve;
    int pingPongLoops = 0;   // 0: one way; -1 forever; n back-and-forths
    bool realTime = false;
    std::function<void()> onComplete;
    bool done = false;
};

// Held by pointer so that a state keeps its address when the list grows during Advance.
std::vector<std::unique_ptr<TweenState>> g_tweens;
// Incremented before use, so ids start at 1 and the 0 of a default handle matches no tween.
uint64_t g_nextId = 0;

TweenState* FindTween(uint64_t id)
{
    for (auto& t : g_tweens)
        if (t->id == id && !t->done) return t.get();
    return nullptr;
}

float Progress(const TweenState& t, float phase)
{
    return t.ease == EaseType::Curve ? t.curve.Evaluate(phase) : Ease(t.ease, phase);
}

void Apply(const TweenState& t, GameObject& go, float phase)
{
    // k may leave 0..1, and the scale then overshoots: from 1 to 2 with k = 1.1 gives 2.1.
    float k = Progress(t, phase);
    go.transform().SetLocalScale(t.from + (t.to - t.from) * k);
}

}  // namespace

float Ease(EaseType type, float t)
{
    // The formulas rely on this range; the square roots of the circ cases would otherwise get
    // negative arguments.
    t = Mathf::Clamp01(t);
    switch (type) {
    case EaseType::Linear: return t;
    case EaseType::InQuad: return t * t;
    case EaseType::OutQuad: return 1 - (1 - t) * (1 - t);
    // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
    case EaseType::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case EaseType::InCubic: return t * t * t;
    case EaseType::OutCubic: return 1 - std::pow(1 - t, 3.f);
    case EaseType::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case EaseType::InQuart: return t * t * t * t;
    case EaseType::OutQuart: return 1 - std::pow(1 - t, 4.f);
    case EaseType::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case EaseType::InQuint: return t * t * t * t * t;
    case EaseType::OutQuint: return 1 - std::pow(1 - t, 5.f);
    case EaseType::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case EaseType::InSine: return 1 - std::cos(t * kPi / 2);
    case EaseType::OutSine: return std::sin(t * kPi / 2);
    case EaseType::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    // The power is still about 0.001 at t = 0, so the end point is returned exactly; the other
    // expo and the elastic cases do likewise.
    case EaseType::InExpo: return t == 0 ? 0 : std::pow(2.f, 10 * t - 10);
    case EaseType::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case EaseType::InOutExpo:
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case EaseType::InCirc: return 1 - std::sqrt(1 - t * t);
    case EaseType::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case EaseType::InBack: { const float c = 1.70158f; return (c + 1) * t * t * t - c * t * t; }
    case EaseType::OutBack: { const float c = 1.70158f; float u = t - 1; return 1 + (c + 1) * u * u * u + c * u * u; }
    case EaseType::InOutBack: {
        const float c = 1.70158f * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case EaseType::InElastic:
        if (t == 0 || t == 1) return t;
        return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case EaseType::OutElastic:
        if (t == 0 || t == 1) return t;
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case EaseType::InOutElastic: {
        if (t == 0 || t == 1) return t;
        const float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    // The in form is the out form turned round in both time and value.
    case EaseType::InBounce: return 1 - OutBounce(1 - t);
    case EaseType::OutBounce: return OutBounce(t);
    case EaseType::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case EaseType::Curve: return t;  // without a curve: straight
    }
    return t;
}

float EaseCurve::Evaluate(float t) const
{
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Uses the first segment whose end reaches t, which is why the keys must ascend. With keys
    // (0,0), (0.5,1), (1,0), t = 0.75 gives 1 - 0.25 / 0.5 = 0.5. Two keys at one time make a
    // jump.
    for (size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (t <= b.time) return b.time > a.time ? a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time) : b.value;
    }
    return keys.back().value;
}

void CurveKey::Describe(TypeBuilder<CurveKey>& t)
{
    t.Field("time", &CurveKey::time);
    t.Field("value", &CurveKey::value);
}

void EaseCurve::Describe(TypeBuilder<EaseCurve>& t) { t.Field("keys", &EaseCurve::keys); }

TweenHandle& TweenHandle::SetDelay(float s)
{
    // Replaces what is left of the delay; once the tween has started, the delay is no longer read.
    if (TweenState* t = FindTween(id_)) t->delay = std::max(0.f, s);
    return *this;
}

TweenHandle& TweenHandle::SetEase(EaseType type)
{
    if (TweenState* t = FindTween(id_)) t->ease = type;
    return *this;
}

TweenHandle& TweenHandle::SetCurve(EaseCurve curve)
{
    if (TweenState* t = FindTween(id_)) { t->curve = std::move(curve); t->ease = EaseType::Curve; }
    return *this;
}

TweenHandle& TweenHandle::SetPingPong(int loops)
{
    // Any negative count becomes -1 for endless, and 0 means one way.
    if (TweenState* t = FindTween(id_)) t->pingPongLoops = loops < 0 ? -1 : loops;
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool on)
{
    if (TweenState* t = FindTween(id_)) t->realTime = on;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> f)
{
    // Holds one callback, so a second call replaces the first. It does not run when the tween is
    // cancelled or its target is gone.
    if (TweenState* t = FindTween(id_)) t->onComplete = std::move(f);
    return *this;
}

void TweenHandle::Cancel()
{
    if (TweenState* t = FindTween(id_)) t->done = true;
}

bool TweenHandle::Running() const { return FindTween(id_) != nullptr; }

TweenHandle Tween::Scale(GameObject& target, Vector3 to, float durationSeconds)
{
    auto t = std::make_unique<TweenState>();
    t->id = ++g_nextId;
    t->target = &target;
    // Provisional: Advance reads the scale again when the delay is over.
    t->from = target.transform().localScale();
    t->to = to;
    t->duration = std::max(0.f, std::isfinite(durationSeconds) ? durationSeconds : 0.f);
    uint64_t id = t->id;
    g_tweens.push_back(std::move(t));
    return TweenHandle(id);
}

void Tween::Cancel(GameObject& target)
{
    // Only flagged, not erased, because a completion callback may call this while Advance is
    // walking the list.
    for (auto& t : g_tweens)
        if (t->target.Get() == &target) t->done = true;
}

bool Tween::IsTweening(const GameObject& target)
{
    for (auto& t : g_tweens)
        if (!t->done && t->target.Get() == &target) return true;
    return false;
}

void Tween::Advance(float gameSeconds, float realSeconds)
{
    // Completion callbacks may start new tweens: walk by index over a list that may grow.
    for (size_t i = 0; i < g_tweens.size(); ++i) {
        TweenState* t = g_tweens[i].get();
        GameObject* go = t->target.Get();
        if (t->done || !go || go->IsDestroying()) { t->done = true; continue; }
        float dt = t->realTime ? realSeconds : gameSeconds;
        if (!t->started) {
            t->delay -= dt;
            if (t->delay > 0) continue;
            // With 0.1 s of delay left and a 0.25 s frame, delay becomes -0.15 and the tween
            // starts 0.15 s in.
            dt = -t->delay;  // what is left of this frame after the delay
            t->started = true;
            t->from = go->transform().localScale();
        }
        t->elapsed += dt;
        if (t->duration <= 0) {
            // Avoids dividing by a zero duration. A ping-pong would finish where it began, so it
            // stays at the start value, even an endless one.
            go->transform().SetLocalScale(t->pingPongLoops != 0 ? t->from : t->to);
            t->done = true;
        } else if (t->pingPongLoops == 0) {
            float phase = t->elapsed / t->duration;
            if (phase >= 1) {
                // Set directly rather than eased, so the tween lands on its target even if its
                // curve does not end at 1.
                go->transform().SetLocalScale(t->to);
                t->done = true;
            } else {
                Apply(*t, *go, phase);
            }
        } else {
            // One leg there, one leg back per loop.
            float legs = t->elapsed / t->duration;
            if (t->pingPongLoops > 0 && legs >= 2.f * float(t->pingPongLoops)) {
                go->transform().SetLocalScale(t->from);
                t->done = true;
            } else {
                // Even legs run forward, odd ones retrace the easing backwards. With a duration of
                // 0.5 s, 0.8 s elapsed is leg 1 at phase 0.6, eased at 0.4; one loop takes 1 s.
                float leg = std::floor(legs);
                float phase = legs - leg;
                Apply(*t, *go, (int64_t(leg) % 2 == 0) ? phase : 1 - phase);
            }
        }
        if (t->done && t->onComplete) {
            // Moved to a local so that the function outlives its tween state if the callback
            // clears the list.
            auto f = std::move(t->onComplete);
            f();
        }
    }
    std::erase_if(g_tweens, [](const std::unique_ptr<TweenState>& t) { return t->done; });
}

// Runs no callbacks. The id counter goes on, so old handles cannot match later tweens.
void Tween::Clear() { g_tweens.clear(); }

size_t Tween::Count()
{
    size_t n = 0;
    for (auto& t : g_tweens) n += t->done ? 0 : 1;
    return n;
}

}  // namespace plinthar
