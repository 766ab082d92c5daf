#pragma once
// The update-dispatch service. Components that derive from UpdateMember take
// their per-frame calls from the scene's one UpdateManager instead of the world:
//  - the first time a world object is enabled, every member on that object (not
//    its children) gets Init, in component order, and is appended to the list of
//    every hook it implements (Run, FixedRun, LateRun);
//  - later enables mark a member active, disables mark it inactive (skipped, but
//    kept in the lists); destroyed members leave the lists;
//  - a member with nothing to do in Run for a while can leave the Run list and
//    rejoin it (at the end) when it has work again;
//  - each pass re-reads the member count on every iteration, so a member added
//    during a pass is called in that same pass;
//  - destroying the dispatcher (scene unload) clears every list.
#include <vector>

#include "platform/core/component.h"

namespace plinthar {

enum DispatchBits : int { kDispatchInit = 1, kDispatchRun = 2, kDispatchFixedRun = 4, kDispatchLateRun = 8, kDispatchAll = 15 };

class UpdateMember : public Component {
public:
    virtual void Init() {}
    virtual void Run() {}
    virtual void FixedRun() {}
    virtual void LateRun() {}
    bool dispatchActive() const { return dispatchActive_; }
    bool dispatchRegistered() const { return registered_; }
    /// Out of the Run list until RejoinRun (from Init on, or later).
    void LeaveRun();
    /// Back at the end of the Run list (called from this frame's pass on, when one
    /// runs). Nothing happens for a member that never left or is being destroyed.
    void RejoinRun();
    bool inRunList() const { return !leftRun_; }

protected:
    /// Leaves the FixedRun list for good: for a member that finds in its Init (or
    /// later) that it will never have anything to do there. Thousands of limbs
    /// outside the sea need no buoyancy call every step.
    void LeaveFixedRun();

private:
    friend class UpdateManager;
    bool registered_ = false;
    bool dispatchActive_ = false;
    bool leftFixedRun_ = false;
    bool leftRun_ = false;
    bool listed_ = false;  // in the lists (Init has run)
    int slot_[3] = {-1, -1, -1};  // index in each list, -1 when not in it
};

class UpdateManager final : public Component {
public:
    static UpdateManager* Instance;

    void Awake() override;
    void OnDestroy() override;
    void Update() override { RunList(kRun); }
    void FixedUpdate() override { RunList(kFixed); }
    void LateUpdate() override { RunList(kLate); }

    /// Called by the world just before a member's OnEnable / after its OnDisable / on its destruction.
    static void MemberEnabled(UpdateMember& m);
    static void MemberDisabled(UpdateMember& m);
    static void MemberDestroyed(UpdateMember& m);
    /// Number of entries (active or not) in the Run, FixedRun and LateRun lists.
    static size_t ListSize(int list);
    static void ClearLists();
    /// Called once at the start of every Run pass, before any member runs: the
    /// place to bring members that left the Run list back in for this frame.
    static inline void (*runPassStart)() = nullptr;
    enum List : int { kRun = 0, kFixed = 1, kLate = 2 };

private:
    static void RunList(int list);
    static void Compact(int list);
    static void Remove(UpdateMember& m, int list);
    static void Append(UpdateMember& m, int list);
    friend class UpdateMember;
    static void SetLive(UpdateMember& m);
    static std::vector<UpdateMember*> lists_[3];
    static std::vector<uint8_t> live_[3];  // beside each list: the member is active (read without touching it)
    static int passDepth_[3];     // > 0 while a pass runs over that list
    static bool needsCompact_[3];
};

}  // namespace plinthar
