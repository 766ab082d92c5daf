#pragma once
// Internal state of the World, shared by the core's .cpp files only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace plinthar {

struct RoutineEntry {
    Routine::Handle handle;
    uint64_t id = 0;
    Component* owner = nullptr;  // valid while the entry lives: entries die with their owner
};

struct DelayedInvoke {
    Ref<Component> target;
    std::string operation;
    double due = 0;  // game time
};

struct DelayedDestroy {
    Ref<Object> target;
    double due = 0;  // game time
};

struct World::Impl {
    // Every scene object (children included) in creation order; nulls are
    // compacted away lazily.
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> list;
    bool listDirty = false;
    size_t firstHole = 0;  // while listDirty: no null before this index (effects die young, near the end)
    /// The object at `index` is gone from both lists: they close up at the next Compact.
    void MarkHole(size_t index)
    {
        if (!listDirty || index < firstHole) firstHole = index;
        listDirty = true;
    }

    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> keepAlive;  // objects that survive scene loads
    std::vector<Transform*> activeRoots, keepAliveRoots;

    std::vector<Component*> pendingStart;
    std::vector<Component*> updateLists[3];  // Update, FixedUpdate, LateUpdate
    // Beside each list: 1 where the member is enabled. A pass steps over the
    // disabled ones (torn-off limbs by the hundred) without reading their memory.
    std::vector<uint8_t> updateLive[3];
    void SetLive(Component& c, bool on);
    void Append(Component& c, int list);
    bool listsNeedCompact[3] = {false, false, false};
    int iterating[3] = {0, 0, 0};

    std::vector<RoutineEntry> routines;
    uint64_t nextRoutineId = 1;
    // A routine may stop itself (or its owner's routines) while it runs: its frame
    // is then freed only once it has returned to the scheduler.
    std::vector<Routine::Handle> runningRoutines;
    std::vector<Routine::Handle> stoppedWhileRunning;
    void KillRoutine(RoutineEntry& r);
    /// Resumes a routine; false if it was stopped while it ran (its frame is then freed).
    bool ResumeRoutine(Routine::Handle h);

    std::vector<DelayedInvoke> invokes;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Ref<Object>> pendingDestroy;

    std::string pendingScene;  // loaded at the end of the frame
    bool hasPendingScene = false;
    double fixedAccumulator = 0;

    // Lifecycle helpers.
    void AddObject(std::unique_ptr<GameObject> go);
    std::vector<Transform*>& RootsOf(const Scene* s) { return s == keepAlive.get() ? keepAliveRoots : activeRoots; }
    void Wake(GameObject& go);
    void WakeActive(GameObject& go);  // the components of one object, when it is active
    void MarkDestroying(GameObject& go);
    void MarkDestroying(Component& c) { c.destroying_ = true; }
    void MoveToScene(GameObject& go, Scene* s);                       // Awake/OnEnable for a fresh active object tree
    void ComponentAwake(Component& c);
    void ComponentEnable(Component& c);
    void ComponentDisable(Component& c);
    void SetHierarchyActive(GameObject& go, bool parentActive);
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void RemoveFromLists(Component& c);
    void LeaveUpdateList(Component& c);
    void RejoinUpdateList(Component& c);
    void StopRoutinesOf(const Component& c);
    void Compact();
    void UnloadActiveScene();
    void RunRoutines(bool endOfFrame);
    void ProcessPendingDestroy();
    void RunStarts();
    void RunList(int list);
    uint64_t StartRoutine(Component& owner, Routine::Handle h);
};

/// How many places ahead the update passes ask for the next components' memory.
constexpr size_t kPrefetchAhead = 6;
/// Asks for the cache lines of the `bytes` from `p` on, without waiting for them.
inline void PrefetchObject(const void* p, size_t bytes)
{
    const char* first = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(first + at);
    __builtin_prefetch(first + bytes - 1);
}

/// Whether the current world exists and is in a state to accept objects.
World::Impl& CurrentImpl();

}  // namespace plinthar
