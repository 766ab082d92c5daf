#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Fuse::Burn()
//   {
//       co_await WaitForSeconds(time);        // game seconds, stop while paused
//       Explode();
//   }
//   StartRoutine(Burn());
//
// A routine runs at once until its first wait, then is resumed by the world
// after the frame's Update. It dies with its component and stops when the
// component's object is deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace plinthar {

enum class WaitKind : uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // game or real time at which to resume
    uint64_t frame = 0;               // frame counter when the wait began
    std::function<bool()> predicate;  // for Until
    uint64_t child = 0;               // routine id for Child
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        uint64_t id = 0;          // set when started
        uint32_t ownerSlot = 0;   // the owning component
        uint32_t ownerGeneration = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    /// `co_await OtherRoutine()` runs it to its end before going on.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    void Reset()
    {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
uint64_t CurrentFrame();
double GameTime();
double RealTime();
}  // namespace detail

/// Waits `seconds` of game time (scaled; does not pass while paused).
struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const
    {
        h.promise().wait = {WaitKind::GameSeconds, detail::GameTime() + seconds, 0, {}, 0};
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (passes while paused).
struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const
    {
        h.promise().wait = {WaitKind::RealSeconds, detail::RealTime() + seconds, 0, {}, 0};
    }
    void await_resume() const noexcept {}
};

/// Resumes in the routine pass of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::NextFrame, 0, detail::CurrentFrame(), {}, 0}; }
    void await_resume() const noexcept {}
};

/// Resumes at the end of this frame, after LateUpdate (and after rendering when a frame is drawn).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().wait = {WaitKind::EndOfFrame, 0, detail::CurrentFrame(), {}, 0}; }
    void await_resume() const noexcept {}
};

/// Resumes in the first routine pass in which `pred` is true (checked once per frame).
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) { h.promise().wait = {WaitKind::Until, 0, detail::CurrentFrame(), std::move(pred), 0}; }
    void await_resume() const noexcept {}
};

/// Resumes in the first routine pass in which `pred` is false.
inline WaitUntil WaitWhile(std::function<bool()> pred)
{
    return WaitUntil([p = std::move(pred)] { return !p(); });
}

}  // namespace plinthar
