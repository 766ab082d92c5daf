#pragma once
// Tweens: a UI element's (or any object's) local scale animated to a target
// over a duration, with a start delay, an easing type or a curve, optional
// ping-pong looping, on game time (stops while paused) or real time.
//
//   Tween::Scale(*button, {1.1f, 1.1f, 1}, 0.5f).SetEase(EaseType::OutElastic).SetRealTime();
//
// The UI system advances every tween at the start of each frame. A tween whose
// object is destroyed ends quietly.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace plinthar {

class GameObject;
template <class T> class TypeBuilder;

enum class EaseType : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Curve,  // the tween's own curve
};

/// Eased progress for t in 0..1 (back and elastic overshoot outside 0..1).
float Ease(EaseType type, float t);

struct CurveKey {
    float time = 0;
    float value = 0;
    static void Describe(TypeBuilder<CurveKey>& t);
};

/// A curve through keys (time ascending), straight between keys, flat outside them.
struct EaseCurve {
    std::vector<CurveKey> keys;
    float Evaluate(float t) const;
    static EaseCurve Linear() { return {{{0, 0}, {1, 1}}}; }
    static void Describe(TypeBuilder<EaseCurve>& t);
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    /// Seconds before the tween starts; the start value is taken when it starts.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(EaseType type);
    /// Eases with `curve` (and sets the ease type to Curve).
    TweenHandle& SetCurve(EaseCurve curve);
    /// Goes to the target and back; `loops` back-and-forths, -1 forever.
    TweenHandle& SetPingPong(int loops = -1);
    /// Real time: keeps playing while the game is paused.
    TweenHandle& SetRealTime(bool on = true);
    TweenHandle& OnComplete(std::function<void()> f);
    void Cancel();
    bool Running() const;
    uint64_t id() const { return id_; }

private:
    uint64_t id_ = 0;
};

class Tween {
public:
    /// Animates `target`'s local scale to `to` over `durationSeconds`.
    static TweenHandle Scale(GameObject& target, Vector3 to, float durationSeconds);
    /// Ends every tween of `target` where it stands.
    static void Cancel(GameObject& target);
    static bool IsTweening(const GameObject& target);
    /// Advances every tween (done by the UI system each frame).
    static void Advance(float gameSeconds, float realSeconds);
    static void Clear();
    static size_t Count();
};

}  // namespace plinthar
