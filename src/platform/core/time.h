#pragma once
// Game and real time. The world advances it; everyone reads it.
#include <cstdint>

namespace plinthar {

class Time {
public:
    static float deltaTime() { return float(deltaTime_); }                 // scaled seconds of this frame
    static float unscaledDeltaTime() { return float(unscaledDelta_); }     // real seconds of this frame
    /// Inside FixedUpdate this is what deltaTime returns as well.
    static float fixedDeltaTime() { return float(fixedDelta_); }
    static void SetFixedDeltaTime(float seconds) { fixedDelta_ = seconds; }
    static float timeScale() { return float(timeScale_); }
    /// 1 normal, 0 paused, 0.2 slow motion; negative values read as 0.
    /// Negative is 0 (paused); NaN leaves the scale as it was.
    static void SetTimeScale(float s) { if (s == s) timeScale_ = s < 0 ? 0 : s; }
    static float time() { return float(time_); }                           // game seconds since start
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return float(realTime_); }               // real seconds since start
    static double unscaledTimeAsDouble() { return realTime_; }
    static float realtimeSinceStartup() { return float(realTime_); }
    static float fixedTime() { return float(fixedTime_); }
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixed_; }
    /// The longest stretch of game time one frame may owe the physics (spiral-of-death guard).
    static float maximumDeltaTime() { return float(maxDelta_); }
    static void SetMaximumDeltaTime(float s) { maxDelta_ = s; }
    static void Reset();

private:
    friend class World;
    static double deltaTime_, unscaledDelta_, fixedDelta_, timeScale_, time_, realTime_, fixedTime_, maxDelta_;
    static double frameDelta_;  // scaled delta of the frame, restored after fixed steps
    static uint64_t frameCount_;
    static bool inFixed_;
};

}  // namespace plinthar
