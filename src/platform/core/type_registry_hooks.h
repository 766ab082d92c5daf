/*
 * Compares each member pointer's type with the one the base class gives. Naming an inherited
 * method through T yields a pointer into the class that declares it, so a different type means T,
 * or a class between, overrides it. One mask covers the world's own calls, the other those of the
 * UpdateManager.
 */
#pragma once
// Which hooks a registered component type overrides, worked out at compile
// time so the world only calls Update/FixedUpdate/LateUpdate where they exist.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/core/update_manager.h"

namespace plinthar::detail {

template <class T> int HookMaskOf()
{
    int m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    return m;
}

template <class T> int DispatchMaskOf()
{
    // Other components have no Init or Run to name, so the second branch must be discarded for
    // them, not compiled.
    if constexpr (!std::is_base_of_v<UpdateMember, T>) {
        return 0;
    } else {
        int m = 0;
        if constexpr (!std::is_same_v<decltype(&T::Init), void (UpdateMember::*)()>) m |= kDispatchInit;
        if constexpr (!std::is_same_v<decltype(&T::Run), void (UpdateMember::*)()>) m |= kDispatchRun;
        if constexpr (!std::is_same_v<decltype(&T::FixedRun), void (UpdateMember::*)()>) m |= kDispatchFixedRun;
        if constexpr (!std::is_same_v<decltype(&T::LateRun), void (UpdateMember::*)()>) m |= kDispatchLateRun;
        return m;
    }
}

}  // namespace plinthar::detail
