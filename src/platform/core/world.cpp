/*
 * Runs the frame and the life of the objects in it. A frame goes through starts, fixed steps,
 * Update, routines, due invokes and destroys, LateUpdate, queued destruction, a waiting scene
 * load, rendering and the end-of-frame routines. Components go from Awake through pendingStart
 * into the update lists. Hooks may add, disable or destroy things while a list is being walked, so
 * removed entries are nulled or emptied in place and the gaps are closed after the walk.
 * Components remember their index, which has to be rewritten whenever an entry moves.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/frame_updates.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/core/update_manager.h"
#include "platform/core/world_impl.h"

namespace plinthar {

namespace {
World* g_world = nullptr;
}

World& World::Get()
{
    if (!g_world) throw std::logic_error("no World exists");
    return *g_world;
}
bool World::Exists() { return g_world != nullptr; }
World::Impl& CurrentImpl() { return World::Get().impl(); }

namespace detail {
uint64_t CurrentFrame() { return Time::frameCount(); }
double GameTime() { return Time::timeAsDouble(); }
double RealTime() { return Time::unscaledTimeAsDouble(); }

const std::vector<GameObject*>& AllSceneObjects()
{
    static const std::vector<GameObject*> none;
    if (!g_world) return none;
    auto& impl = g_world->impl();
    impl.Compact();
    return impl.list;
}
}  // namespace detail

World::World() : impl_(std::make_unique<Impl>())
{
    if (g_world) throw std::logic_error("only one World may exist at a time");
    g_world = this;
    Time::Reset();
    impl_->active = std::make_unique<Scene>("Untitled");
    impl_->keepAlive = std::make_unique<Scene>("DontDestroyOnLoad");
}

World::~World()
{
    // Tear the scenes down the normal way so OnDisable/OnDestroy run and Refs clear.
    impl_->UnloadActiveScene();
    // A copy is walked because DestroyNow takes each root out of its scene's root list.
    for (Transform* t : std::vector<Transform*>(impl_->keepAliveRoots)) impl_->DestroyNow(t->gameObject());
    impl_->Compact();
    for (auto& r : impl_->routines)
        if (r.handle) r.handle.destroy();
    impl_->routines.clear();
    for (auto h : impl_->stoppedWhileRunning) h.destroy();
    impl_->stoppedWhileRunning.clear();
    systems_.clear();
    // These lists are static and would otherwise carry pointers into the next world.
    UpdateManager::ClearLists();
    // Cleared last, because hooks run by the teardown above can still call World::Get.
    g_world = nullptr;
}

// ---- the frame --------------------------------------------------------------------

void World::RunFrame(double unscaledDelta)
{
    Impl& m = *impl_;
    ++frame_;
    Time::frameCount_ = frame_;
    Time::unscaledDelta_ = unscaledDelta;
    Time::realTime_ += unscaledDelta;
    // The cap applies after scaling: 0.5 s at scale 1 with a maximum of 0.1 advances game time by
    // 0.1, while real time still moves by 0.5.
    double scaled = std::min(unscaledDelta * Time::timeScale_, Time::maxDelta_);
    double frameStart = Time::time_;

    for (auto& s : systems_) s->BeginFrame();
    m.RunStarts();

    // Fixed steps, as many as the scaled time owes.
    m.fixedAccumulator += scaled;
    // Read once, so a step length changed during a step counts from the next frame. With a length
    // of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried over.
    const double fixed = Time::fixedDelta_;
    // The tolerance lets a step run when rounding left the sum a hair short; the remainder can
    // then be slightly negative and is set to zero below. Without the first test a step length of
    // zero would loop forever.
    while (fixed > 0 && m.fixedAccumulator + 1e-9 >= fixed) {
        m.fixedAccumulator -= fixed;
        Time::fixedTime_ += fixed;
        Time::time_ = std::max(Time::time_, Time::fixedTime_);
        Time::deltaTime_ = fixed;
        Time::inFixed_ = true;
        m.RunList(1);
        for (auto& s : systems_) s->FixedStep(float(fixed));
        Time::inFixed_ = false;
    }
    if (m.fixedAccumulator < 0) m.fixedAccumulator = 0;

    // The steps moved time_ to their own clock, so it is set again from the start of the frame and
    // does not depend on how many ran.
    Time::time_ = frameStart + scaled;
    Time::deltaTime_ = scaled;
    m.RunList(0);
    m.RunRoutines(false);

    // Delayed invokes and destroys that fell due in game time.
    const double now = Time::time_;
    for (size_t i = 0; i < m.invokes.size(); ++i) {
        if (m.invokes[i].due > now + 1e-9) continue;
        // Taken out before the call, as the operation may change the vector. Stepping i back from
        // 0 wraps, and the loop's increment brings it to 0 again.
        DelayedInvoke inv = std::move(m.invokes[i]);
        m.invokes.erase(m.invokes.begin() + long(i));
        --i;
        if (Component* c = inv.target.Get(); c && !c->IsDestroying()) Registry::Invoke(c, inv.operation);
    }
    for (size_t i = 0; i < m.delayedDestroys.size(); ++i) {
        if (m.delayedDestroys[i].due > now + 1e-9) continue;
        Ref<Object> target = m.delayedDestroys[i].target;
        m.delayedDestroys.erase(m.delayedDestroys.begin() + long(i));
        --i;
        if (Object* o = target.Get()) Destroy(o);
    }

    m.RunList(2);
    m.ProcessPendingDestroy();
    if (m.hasPendingScene) {
        // Lowered before loading, so that a request raised while the scene loads is kept for the
        // next frame.
        m.hasPendingScene = false;
        LoadSceneNow(m.pendingScene);
    }
    for (auto& s : systems_) s->Render();
    m.RunRoutines(true);
    m.ProcessPendingDestroy();
    for (auto& s : systems_) s->EndFrame();
}

void World::StepFrames(int frames, double unscaledDelta)
{
    for (int i = 0; i < frames; ++i) RunFrame(unscaledDelta);
}

void World::StepSeconds(double realSeconds)
{
    const double dt = Time::fixedDelta_;
    // NaN, negative or more frames than a count holds: the callers check; here it only must not wrap.
    if (!(dt > 0)) return;
    double frames = realSeconds / dt;
    if (!(frames > 0)) return;
    // Rounds to the nearest whole frame: 1 s at 0.02 gives 50 frames, while 0.005 s gives 0.25 and
    // so none. The cap is tested before the conversion because a double too large for the integer
    // has no defined result.
    StepFrames(frames >= double(INT_MAX) ? INT_MAX : int(std::llround(frames)), dt);
}

void World::ClearScene()
{
    impl_->UnloadActiveScene();
    for (auto& s : systems_) s->SceneUnloaded();
}

// ---- lifecycle ----------------------------------------------------------------------

void World::Impl::AddObject(std::unique_ptr<GameObject> go)
{
    // The vector objects owns, list holds the bare pointer at the same index, and sceneIndex_
    // serves for both, so the two must grow and shrink together.
    go->sceneIndex_ = int(objects.size());
    list.push_back(go.get());
    objects.push_back(std::move(go));
}

void World::Impl::Compact()
{
    if (!listDirty) return;
    listDirty = false;
    // Everything before the first hole stays where it is.
    const size_t from = std::min(firstHole, objects.size());
    // With A, null, C, D and the first hole at 1, C goes to 1 and D to 2, their indexes follow,
    // and both vectors end at size 3.
    size_t w = from;
    for (size_t r = from; r < objects.size(); ++r) {
        if (!objects[r]) continue;
        if (w != r) objects[w] = std::move(objects[r]);
        objects[w]->sceneIndex_ = int(w);
        ++w;
    }
    objects.resize(w);
    list.resize(w);
    for (size_t i = from; i < w; ++i) list[i] = objects[i].get();
}

void World::Impl::ComponentAwake(Component& c)
{
    if (c.awoken_ || c.IsDestroying()) return;
    // Set first so that a nested wake cannot run Awake twice. The component is queued after its
    // Awake, so those woken from inside it are started ahead of it; a disabled one is queued as
    // well and waits in RunStarts.
    c.awoken_ = true;
    c.Awake();
    c.pendingIndex_ = int(pendingStart.size());
    pendingStart.push_back(&c);
}

namespace {
/// The component as an update member, or nullptr. Whether a registered type is
/// one is found once per type: components are enabled, disabled and removed by
/// the thousand when a burst of fire leaves marks, and a cast down the class
/// chain compares type names at every step.
UpdateMember* AsUpdateMember(Component& c)
{
    const TypeInfo* type = c.type();
    if (!type) return dynamic_cast<UpdateMember*>(&c);
    // A registered component's type entry names its exact class, and the entries
    // live as long as the program.
    thread_local std::unordered_map<const TypeInfo*, bool> isMember;
    auto [it, fresh] = isMember.try_emplace(type, false);
    // The slow cast runs only for the first component seen of a type; the static_cast below rests
    // on its answer holding for that exact class.
    if (fresh) it->second = dynamic_cast<UpdateMember*>(&c) != nullptr;
    return it->second ? static_cast<UpdateMember*>(&c) : nullptr;
}
}  // namespace

void World::Impl::ComponentEnable(Component& c)
{
    if (c.onEnabled_ || !c.enabled_ || c.IsDestroying()) return;
    // Pairs the hooks, as ComponentDisable does nothing without it. Whether the object is active
    // is not tested here, so the caller must have checked.
    c.onEnabled_ = true;
    SetLive(c, true);
    if (auto* m = AsUpdateMember(c)) UpdateManager::MemberEnabled(*m);
    c.OnEnable();
}

void World::Impl::ComponentDisable(Component& c)
{
    if (!c.onEnabled_) return;
    c.onEnabled_ = false;
    SetLive(c, false);
    c.OnDisable();
    if (auto* m = AsUpdateMember(c)) UpdateManager::MemberDisabled(*m);
}

void World::Impl::Wake(GameObject& go)
{
    // The tree as it stands before any Awake runs, parents first: an Awake that
    // lets a child go (a dummy frees its limbs) must not leave that child asleep.
    struct Collect {
        static void Go(GameObject& g, std::vector<Ref<GameObject>>& out)
        {
            g.deferAwake_ = false;
            out.emplace_back(&g);
            for (Transform* c : g.transform_->children_) Go(c->gameObject(), out);
        }
    };
    // References that notice destruction, since an Awake may free an object further down the list;
    // its entry then tests false and is skipped.
    std::vector<Ref<GameObject>> tree;
    Collect::Go(go, tree);
    for (const Ref<GameObject>& g : tree)
        if (g) WakeActive(*g);
}

void World::Impl::WakeActive(GameObject& go)
{
    if (!go.activeInHierarchy_ || go.isTemplate_) return;
    // Components added by an Awake are woken by AddComponent itself, so iterate by index.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        ComponentAwake(c);
        if (go.activeInHierarchy_) ComponentEnable(c);
    }
}

// Only raises flags: from here on the subtree is passed over by enabling, starting and the update
// passes, while its memory stays until it is destroyed.
void World::Impl::MarkDestroying(GameObject& go)
{
    go.destroying_ = true;
    for (auto& c : go.components_) c->destroying_ = true;
    for (Transform* ch : go.transform_->children_) MarkDestroying(ch->gameObject());
}

void World::Impl::MoveToScene(GameObject& go, Scene* s)
{
    go.scene_ = s;
    for (Transform* ch : go.transform_->children_) MoveToScene(ch->gameObject(), s);
}

void World::Impl::SetHierarchyActive(GameObject& go, bool parentActive)
{
    bool now = parentActive && go.activeSelf_;
    // Children take their state from this object, so when it does not change nothing below does
    // either. An object with activeSelf_ off stops the walk here when its parent is switched on.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    if (go.isTemplate_ || go.deferAwake_) {
        for (Transform* ch : go.transform_->children_) SetHierarchyActive(ch->gameObject(), now);
        return;
    }
    if (now) {
        // A hook may switch the object off again; the nested call has then disabled what was
        // enabled, and going on would enable the rest of an inactive object.
        for (size_t i = 0; i < go.components_.size() && go.activeInHierarchy_; ++i) {
            Component& c = *go.components_[i];
            ComponentAwake(c);
            if (go.activeInHierarchy_) ComponentEnable(c);
        }
    } else {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            ComponentDisable(c);
            // Switching the object off ends its routines; ComponentDisable alone lets them go on.
            StopRoutinesOf(c);
        }
    }
    // Passes on the current flag, not the local one, which a hook above may have made out of date.
    for (size_t i = 0; i < go.transform_->children_.size(); ++i)
        SetHierarchyActive(go.transform_->children_[i]->gameObject(), go.activeInHierarchy_);
}

void World::Impl::SetLive(Component& c, bool on)
{
    for (int l = 0; l < 3; ++l) {
        const int idx = c.listIndex_[l];
        // The index counts only if its slot still points back at this component, so a stale one
        // cannot change another's flag.
        if (idx >= 0 && size_t(idx) < updateLists[l].size() && updateLists[l][size_t(idx)] == &c) updateLive[l][size_t(idx)] = on;
    }
}

void World::Impl::Append(Component& c, int l)
{
    c.listIndex_[l] = int(updateLists[l].size());
    updateLists[l].push_back(&c);
    // Start runs before the first append and may have disabled the component, so the flag is
    // copied, not assumed on.
    updateLive[l].push_back(c.onEnabled_);
}

void World::Impl::RemoveFromLists(Component& c)
{
    for (int l = 0; l < 3; ++l) {
        int idx = c.listIndex_[l];
        if (idx >= 0 && size_t(idx) < updateLists[l].size() && updateLists[l][size_t(idx)] == &c) {
            // Nulled, not erased, because RunList may be walking this vector; the gaps are closed
            // at the end of a pass.
            updateLists[l][size_t(idx)] = nullptr;
            updateLive[l][size_t(idx)] = 0;
            listsNeedCompact[l] = true;
        }
        c.listIndex_[l] = -1;
    }
    if (c.pendingIndex_ >= 0 && size_t(c.pendingIndex_) < pendingStart.size() && pendingStart[size_t(c.pendingIndex_)] == &c)
        pendingStart[size_t(c.pendingIndex_)] = nullptr;
    c.pendingIndex_ = -1;
    if (auto* m = AsUpdateMember(c)) UpdateManager::MemberDestroyed(*m);
}

void World::Impl::LeaveUpdateList(Component& c)
{
    const int idx = c.listIndex_[0];
    if (idx < 0 || size_t(idx) >= updateLists[0].size() || updateLists[0][size_t(idx)] != &c) return;
    updateLists[0][size_t(idx)] = nullptr;
    updateLive[0][size_t(idx)] = 0;
    listsNeedCompact[0] = true;
    c.listIndex_[0] = -1;
}

void World::Impl::RejoinUpdateList(Component& c)
{
    // Before Start there is nothing to do, as RunStarts appends the component itself; the index
    // test keeps it from being listed twice.
    if (!c.started_ || c.destroying_ || !(c.hookMask_ & kHookUpdate) || c.listIndex_[0] >= 0) return;
    Append(c, 0);
}

void LeaveFrameUpdates(Component& c) { World::Get().impl().LeaveUpdateList(c); }
void RejoinFrameUpdates(Component& c) { World::Get().impl().RejoinUpdateList(c); }

void World::Impl::KillRoutine(RoutineEntry& r)
{
    if (!r.handle) return;
    // Destroying a coroutine that is still executing is undefined, so a running one is set aside
    // and ResumeRoutine frees it once control is back. The entry loses its handle at once, which
    // makes it count as stopped.
    if (std::find(runningRoutines.begin(), runningRoutines.end(), r.handle) != runningRoutines.end())
        stoppedWhileRunning.push_back(r.handle);
    else
        r.handle.destroy();
    r.handle = {};
    r.owner = nullptr;
}

bool World::Impl::ResumeRoutine(Routine::Handle h)
{
    runningRoutines.push_back(h);
    h.resume();
    runningRoutines.pop_back();
    auto it = std::find(stoppedWhileRunning.begin(), stoppedWhileRunning.end(), h);
    if (it == stoppedWhileRunning.end()) return true;
    stoppedWhileRunning.erase(it);
    h.destroy();
    // False tells the caller that the frame is gone and neither the handle nor its promise may be
    // touched.
    return false;
}

void World::Impl::StopRoutinesOf(const Component& c)
{
    for (auto& r : routines)
        if (r.owner == &c && r.handle) KillRoutine(r);
}

void World::Impl::DestroyComponentNow(Component& c)
{
    GameObject& go = c.gameObject();
    if (&c == go.transform_) return;  // a transform goes only with its object
    // A component that was never awoken gets neither OnDisable nor OnDestroy.
    if (c.awoken_) {
        ComponentDisable(c);
        c.OnDestroy();
    }
    StopRoutinesOf(c);
    RemoveFromLists(c);
    auto& comps = go.components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        if (comps[i].get() != &c) continue;
        // Moved out of the vector before it is freed, so its destructor runs with the component
        // list already in order.
        auto owned = std::move(comps[i]);
        comps.erase(comps.begin() + long(i));
        owned.reset();
        break;
    }
}

void World::Impl::DestroyNow(GameObject& go)
{
    // Depth first: OnDisable and OnDestroy reach the children before the parent is freed.
    go.destroying_ = true;
    while (!go.transform_->children_.empty()) DestroyNow(go.transform_->children_.back()->gameObject());
    for (auto& c : go.components_) c->destroying_ = true;
    if (!go.isTemplate_) {
        // Two loops, so that the awoken components are all disabled before the first OnDestroy
        // runs.
        for (auto& c : go.components_)
            if (c->awoken_) ComponentDisable(*c);
        for (auto& c : go.components_)
            if (c->awoken_) c->OnDestroy();
    }
    for (auto& c : go.components_) {
        StopRoutinesOf(*c);
        RemoveFromLists(*c);
    }
    // Detach from the hierarchy.
    Transform& t = *go.transform_;
    if (t.parent_) {
        auto& sib = t.parent_->children_;
        // This removal is what lets the parent's loop over its last child come to an end.
        sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
        if (t.physicsWatched_) --t.parent_->watchedChildren_;
        t.parent_ = nullptr;
    } else if (go.scene_) {
        auto& roots = RootsOf(go.scene_);
        roots.erase(std::remove(roots.begin(), roots.end(), &t), roots.end());
    }
    // Components go in reverse order of adding, the transform last.
    while (go.components_.size() > 1) go.components_.pop_back();
    if (go.sceneIndex_ >= 0 && size_t(go.sceneIndex_) < objects.size() && objects[size_t(go.sceneIndex_)].get() == &go) {
        // Only a hole is left here; Compact runs later, so the indexes of other objects hold while
        // a whole tree is taken down. The reference go dangles after the reset.
        list[size_t(go.sceneIndex_)] = nullptr;
        MarkHole(size_t(go.sceneIndex_));
        objects[size_t(go.sceneIndex_)].reset();  // frees the object
    }
}

void World::Impl::ProcessPendingDestroy()
{
    while (!pendingDestroy.empty()) {
        // The batch is moved out so that hooks can queue more, which the next round takes. If
        // parent and child are both queued, destroying the parent first frees the child, whose Ref
        // then gives null.
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& r : batch) {
            Object* o = r.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
        }
    }
    Compact();
}

void World::Impl::RunStarts()
{
    // Components woken during a Start are started in the same pass. Entries are
    // only nulled while the pass runs, so positions stay valid for removal.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i];
        if (!c) continue;
        if (c->started_ || c->IsDestroying()) {
            pendingStart[i] = nullptr;
            c->pendingIndex_ = -1;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;  // waits for its first active frame
        pendingStart[i] = nullptr;
        c->pendingIndex_ = -1;
        c->started_ = true;
        c->Start();
        if (c->IsDestroying()) continue;
        static const int bits[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
        for (int l = 0; l < 3; ++l) {
            // Slot l pairs with bits[l], in the order RunList switches on; the index test prevents
            // a second entry.
            if (!(c->hookMask_ & bits[l]) || c->listIndex_[l] >= 0) continue;
            Append(*c, l);
        }
    }
    size_t w = 0;
    for (size_t r = 0; r < pendingStart.size(); ++r) {
        if (!pendingStart[r]) continue;
        pendingStart[w] = pendingStart[r];
        pendingStart[w]->pendingIndex_ = int(w);
        ++w;
    }
    pendingStart.resize(w);
}

void World::Impl::RunList(int l)
{
    auto& v = updateLists[l];
    auto& live = updateLive[l];
    // Counts nested passes over the same list; only the outermost may compact, since entries would
    // move under the others' index.
    ++iterating[l];
    for (size_t i = 0; i < v.size(); ++i) {
        // Thousands of components, each in its own allocation: asking for the ones a
        // few places ahead while this one runs hides most of the wait for memory.
        if (i + kPrefetchAhead < v.size() && live[i + kPrefetchAhead])
            if (const Component* ahead = v[i + kPrefetchAhead]) PrefetchObject(ahead, sizeof(Component));
        if (!live[i]) continue;
        Component* c = v[i];
        // MarkDestroying leaves the live byte set, so destroying_ has to be read from the
        // component itself.
        if (!c || !c->onEnabled_ || c->destroying_) continue;
        switch (l) {
        case 0: c->Update(); break;
        case 1: c->FixedUpdate(); break;
        default: c->LateUpdate(); break;
        }
    }
    --iterating[l];
    if (iterating[l] == 0 && listsNeedCompact[l]) {
        listsNeedCompact[l] = false;
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[w] = v[r];
            live[w] = live[r];
            v[w]->listIndex_[l] = int(w);
            ++w;
        }
        v.resize(w);
        live.resize(w);
    }
}

// ---- routines --------------------------------------------------------------------

uint64_t World::Impl::StartRoutine(Component& owner, Routine::Handle h)
{
    uint64_t id = nextRoutineId++;
    auto& p = h.promise();
    p.id = id;
    // Kept as slot and generation instead of a pointer, so ChildAwaiter can find out that the
    // owner is gone.
    p.ownerSlot = owner.slot();
    p.ownerGeneration = owner.generation();
    p.wait = {};
    // Listed before it runs, so that it can be stopped from inside its first stretch.
    routines.push_back({h, id, &owner});
    const size_t index = routines.size() - 1;
    if (!ResumeRoutine(h)) return id;  // runs until its first wait
    // A routine that ran to its end is freed here. Its entry is emptied but not erased, as
    // RunRoutines may be walking the vector.
    if (index < routines.size() && routines[index].id == id && h.done()) {
        routines[index].handle = {};
        routines[index].owner = nullptr;
        h.destroy();
    }
    return id;
}

namespace {
bool RoutineAlive(const std::vector<RoutineEntry>& rs, uint64_t id)
{
    for (const auto& r : rs)
        if (r.id == id && r.handle) return true;
    return false;
}
}  // namespace

void World::Impl::RunRoutines(bool endOfFrame)
{
    const uint64_t frame = Time::frameCount();
    // Routines started during the end-of-frame pass wait for the next frame's end.
    const size_t count = routines.size();
    for (size_t i = 0; i < (endOfFrame ? count : routines.size()); ++i) {
        // A copy, because resuming may add routines and move the vector; w below is not affected,
        // as it lives in the coroutine's own frame.
        RoutineEntry e = routines[i];
        if (!e.handle) continue;
        RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        if (endOfFrame) {
            ready = w.kind == WaitKind::EndOfFrame && w.frame <= frame;
        } else {
            switch (w.kind) {
            case WaitKind::None: ready = true; break;
            // A timed wait ends only in a later frame than the one it recorded, even if its time
            // is already up.
            case WaitKind::GameSeconds: ready = Time::timeAsDouble() + 1e-9 >= w.until && w.frame < frame; break;
            case WaitKind::RealSeconds: ready = Time::unscaledTimeAsDouble() + 1e-9 >= w.until && w.frame < frame; break;
            case WaitKind::NextFrame: ready = w.frame < frame; break;
            case WaitKind::EndOfFrame: ready = false; break;
            case WaitKind::Until: ready = w.frame < frame && w.predicate && w.predicate(); break;
            // A child is listed after its parent, so when it finishes in this walk the parent goes
            // on in the next frame's pass.
            case WaitKind::Child: ready = !RoutineAlive(routines, w.child); break;
            }
        }
        if (!ready) continue;
        if (e.owner && !e.owner->IsDestroying() && !e.owner->gameObject().activeInHierarchy()) continue;
        // Reset before resuming, since the next wait is written here and the frame holding w may
        // be freed by the time the call returns.
        w = {};
        w.frame = frame;
        if (!ResumeRoutine(e.handle)) continue;  // it stopped itself
        // The vector may have grown (new routines) or the entry been stopped inside.
        if (i < routines.size() && routines[i].id == e.id && routines[i].handle && routines[i].handle.done()) {
            routines[i].handle.destroy();
            routines[i].handle = {};
        }
    }
    routines.erase(std::remove_if(routines.begin(), routines.end(), [](const RoutineEntry& r) { return !r.handle; }),
                   routines.end());
}

void Routine::promise_type::unhandled_exception()
{
    // Nothing is rethrown, so resume returns normally and ResumeRoutine still takes the handle off
    // its stack.
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Error(std::string("a routine stopped on an error: ") + ex.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown error");
    }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent)
{
    if (!child) return false;
    auto& impl = CurrentImpl();
    Object* ownerObj = Object::Resolve(parent.promise().ownerSlot, parent.promise().ownerGeneration);
    auto* owner = dynamic_cast<Component*>(ownerObj);
    if (!owner) {
        // With no owner the child cannot be listed, so it is freed here and the parent goes
        // straight on.
        child.destroy();
        return false;
    }
    // The child shares the parent's owner, so StopRoutinesOf ends both. From here the routine list
    // manages the frame, and child is cleared so the awaiter no longer holds it.
    uint64_t id = impl.StartRoutine(*owner, child);
    child = {};
    if (!RoutineAlive(impl.routines, id)) return false;  // finished at once: go straight on
    parent.promise().wait = {WaitKind::Child, 0, Time::frameCount(), {}, id};
    return true;
}

}  // namespace plinthar
