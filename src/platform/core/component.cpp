/*
 * Connects a component to its GameObject and to the world. Name, tag and transform are read
 * through gameObject_, which must be set first because it is not checked; enabling, routines and
 * cancelled calls go to CurrentImpl().
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/core/world_impl.h"

namespace plinthar {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const
{
    return enabled_ && gameObject_->activeInHierarchy() && !gameObject_->IsTemplate();
}

void Component::SetEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake only the flag changes, so OnEnable cannot come ahead of Awake.
    if (gameObject_->IsTemplate() || !World::Exists() || !awoken_) return;
    auto& impl = CurrentImpl();
    if (on && gameObject_->activeInHierarchy()) impl.ComponentEnable(*this);
    else if (!on) impl.ComponentDisable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // Every check comes before Release(), so a refused routine stays owned by the parameter and
    // the caller gets an empty handle.
    if (!routine.Valid() || IsDestroying() || !gameObject_->activeInHierarchy() || gameObject_->IsTemplate()) return {};
    return RoutineHandle{CurrentImpl().StartRoutine(*this, routine.Release())};
}

void Component::StopRoutine(RoutineHandle handle)
{
    if (!handle || !World::Exists()) return;
    auto& impl = CurrentImpl();
    for (auto& r : impl.routines)
        if (r.id == handle.id && r.handle && r.owner == this) impl.KillRoutine(r);
}

void Component::StopAllRoutines()
{
    if (World::Exists()) CurrentImpl().StopRoutinesOf(*this);
}

void Component::Invoke(std::string_view operation, float delaySeconds) { Registry::Invoke(this, operation, delaySeconds); }

void Component::CancelInvoke()
{
    if (!World::Exists()) return;
    auto& inv = CurrentImpl().invokes;
    // Matches on the target alone, so every pending call on this component goes, whatever its
    // operation.
    inv.erase(std::remove_if(inv.begin(), inv.end(), [this](const DelayedInvoke& d) { return d.target.Get() == this; }),
              inv.end());
}

}  // namespace plinthar
