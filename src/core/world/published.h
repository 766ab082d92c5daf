#pragma once
// The one published instance of a scene manager. A manager publishes itself
// when it wakes and withdraws when it goes; the handle is checked, so it reads
// as none once the manager is destroyed with its scene or world, and never
// dangles. Host interfaces (game_hooks.h) are published the same way by the
// component that implements them.
#include <type_traits>

#include "platform/core/object.h"

namespace plinthar {

template <class T>
class Published {
public:
    /// The published instance, or nullptr when none is alive.
    T* Get() const { return !checked_ || owner_.Get() ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }  // NOLINT: read like the pointer it replaces
    bool operator==(T* p) const { return Get() == p; }  // T*, not const T*: exact, so never ambiguous with the conversion

    /// `owner` is the world object or component whose life bounds the publication
    /// (for a component that is itself T, the same object).
    /// Without an owner the publication is not checked: the publisher must withdraw itself.
    void Publish(T* instance, const Object* owner)
    {
        ptr_ = instance;
        owner_ = const_cast<Object*>(owner);
        checked_ = owner != nullptr;
    }
    template <class C>
    void Publish(C* self)
    {
        if constexpr (std::is_base_of_v<Object, C>) Publish(self, self);
        else Publish(self, nullptr);
    }
    /// Withdraws `instance` if it is the one published (a second copy leaving does not clear the first).
    void Withdraw(const T* instance)
    {
        if (Get() == instance || !Get()) {
            ptr_ = nullptr;
            owner_.Reset();
        }
    }
    void Reset()
    {
        ptr_ = nullptr;
        owner_.Reset();
    }

private:
    T* ptr_ = nullptr;
    Ref<Object> owner_;
    bool checked_ = false;
};

/// A manager's own name for the instance published through its host interface:
/// `CameraMove::instance` reads `CameraHost::instance` as a CameraMove, so the
/// two names can never disagree.
template <class D, auto* Source>
class PublishedAs {
public:
    D* Get() const { return dynamic_cast<D*>(Source->Get()); }
    explicit operator bool() const { return Get() != nullptr; }
    D* operator->() const { return Get(); }
    D& operator*() const { return *Get(); }
    operator D*() const { return Get(); }  // NOLINT
    bool operator==(D* p) const { return Get() == p; }
};

}  // namespace plinthar
