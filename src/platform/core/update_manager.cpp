/*
 * Keeps three flat lists of update members, for Run, FixedRun and LateRun, and walks one of them
 * per pass. A member registers when first enabled and keeps its index in slot_, so enabling,
 * disabling and removal need no search. Beside each list, live_ holds the active flags and must
 * change together with it. Removal during a pass leaves a null that Compact closes once no pass
 * over that list is running. The lists are static and hold bare pointers, so a member has to be
 * removed before it is freed.
 */
#include "platform/core/update_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/core/world_impl.h"

namespace plinthar {

UpdateManager* UpdateManager::Instance = nullptr;
std::vector<UpdateMember*> UpdateManager::lists_[3];
std::vector<uint8_t> UpdateManager::live_[3];
int UpdateManager::passDepth_[3] = {0, 0, 0};
bool UpdateManager::needsCompact_[3] = {false, false, false};

namespace {
// An unregistered type has no computed mask and is treated as having every hook; the empty base
// methods take the extra calls.
int MaskOf(const Component& c) { return c.type() ? c.type()->dispatchMask : kDispatchAll; }
}  // namespace

void UpdateManager::Awake()
{
    if (Instance && Instance != this) Log::Warning("a second UpdateManager in the scene: only the first one dispatches");
    if (!Instance) Instance = this;
}

void UpdateManager::OnDestroy()
{
    if (Instance != this) return;
    Instance = nullptr;
    ClearLists();
}

void UpdateManager::ClearLists()
{
    for (int l = 0; l < 3; ++l) {
        for (UpdateMember* m : lists_[l])
            if (m) {
                // Registration is undone as well, so a member that outlives the dispatcher
                // registers and gets Init again at its next enable.
                m->registered_ = m->listed_ = false;
                m->slot_[l] = -1;
            }
        lists_[l].clear();
        live_[l].clear();
        needsCompact_[l] = false;
    }
}

void UpdateManager::MemberEnabled(UpdateMember& m)
{
    if (m.registered_) {
        m.dispatchActive_ = true;
        SetLive(m);
        return;
    }
    // First enable of this object (or of a member added later): register every
    // member on the object that is not registered yet, in component order. An
    // Init may add components, so the list is walked by index.
    const auto& components = m.gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* member = dynamic_cast<UpdateMember*>(components[i].get());
        if (!member || member->registered_ || member->IsDestroying()) continue;
        // Set before Init: enabling a component that Init adds comes back into this function,
        // which must not register this member a second time.
        member->registered_ = true;
        // A disabled sibling gets its Init and its list places too, but starts inactive.
        member->dispatchActive_ = member == &m || member->enabled();
        int mask = MaskOf(*member);
        if (mask & kDispatchInit) member->Init();
        // Until this point LeaveRun, LeaveFixedRun and RejoinRun only set their flags; the lines
        // below read them, so a member that leaves in its Init is not appended.
        member->listed_ = true;
        if ((mask & kDispatchRun) && !member->leftRun_) Append(*member, kRun);
        if ((mask & kDispatchFixedRun) && !member->leftFixedRun_) Append(*member, kFixed);
        if (mask & kDispatchLateRun) Append(*member, kLate);
    }
}

void UpdateManager::MemberDisabled(UpdateMember& m)
{
    m.dispatchActive_ = false;
    SetLive(m);
}

void UpdateManager::SetLive(UpdateMember& m)
{
    for (int l = 0; l < 3; ++l)
        if (m.slot_[l] >= 0) live_[l][size_t(m.slot_[l])] = m.dispatchActive_;
}

void UpdateManager::MemberDestroyed(UpdateMember& m)
{
    m.dispatchActive_ = false;
    if (!m.registered_) return;
    m.registered_ = false;
    m.listed_ = false;
    for (int l = 0; l < 3; ++l) Remove(m, l);
}

void UpdateManager::Append(UpdateMember& m, int l)
{
    m.slot_[l] = int(lists_[l].size());
    lists_[l].push_back(&m);
    live_[l].push_back(m.dispatchActive_);
}

void UpdateManager::Remove(UpdateMember& m, int l)
{
    // Each member sits in a list at most once, at the slot it keeps.
    int slot = m.slot_[l];
    if (slot < 0) return;
    m.slot_[l] = -1;
    lists_[l][size_t(slot)] = nullptr;
    live_[l][size_t(slot)] = 0;
    needsCompact_[l] = true;
    // A running pass walks by index, and closing the hole under it could move an unvisited member
    // into a place already passed.
    if (passDepth_[l] == 0) Compact(l);
}

void UpdateMember::LeaveFixedRun()
{
    if (leftFixedRun_) return;
    leftFixedRun_ = true;
    if (registered_ && listed_) UpdateManager::Remove(*this, UpdateManager::kFixed);
}

void UpdateMember::LeaveRun()
{
    if (leftRun_) return;
    leftRun_ = true;
    if (registered_ && listed_) UpdateManager::Remove(*this, UpdateManager::kRun);
}

void UpdateMember::RejoinRun()
{
    if (!leftRun_ || IsDestroying()) return;
    leftRun_ = false;
    if (registered_ && listed_ && (MaskOf(*this) & kDispatchRun)) UpdateManager::Append(*this, UpdateManager::kRun);
}

size_t UpdateManager::ListSize(int list)
{
    size_t n = 0;
    for (auto* m : lists_[list])
        if (m) ++n;
    return n;
}

void UpdateManager::Compact(int l)
{
    if (!needsCompact_[l]) return;
    needsCompact_[l] = false;
    auto& v = lists_[l];
    auto& live = live_[l];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r)
        if (UpdateMember* m = v[r]) {
            // With A, null, C, the member C moves from slot 2 to slot 1, its slot_ follows, and
            // both vectors shrink to two.
            m->slot_[l] = int(w);
            live[w] = live[r];
            v[w++] = m;
        }
    v.resize(w);
    live.resize(w);
}

void UpdateManager::RunList(int l)
{
    auto& v = lists_[l];
    auto& live = live_[l];
    // Called before the loop reads the size, so members it brings back run in this pass.
    if (l == kRun && runPassStart) runPassStart();
    ++passDepth_[l];
    // The size is read on every iteration: a member added during the pass runs in it.
    for (size_t i = 0; i < v.size(); ++i) {
        if (i + kPrefetchAhead < v.size() && live[i + kPrefetchAhead])
            if (const UpdateMember* ahead = v[i + kPrefetchAhead]) PrefetchObject(ahead, sizeof(UpdateMember));
        if (!live[i]) continue;
        UpdateMember* m = v[i];
        if (!m || !m->dispatchActive_) continue;
        switch (l) {
        case kRun: m->Run(); break;
        case kFixed: m->FixedRun(); break;
        default: m->LateRun(); break;
        }
    }
    --passDepth_[l];
    if (passDepth_[l] == 0) Compact(l);
}

}  // namespace plinthar
