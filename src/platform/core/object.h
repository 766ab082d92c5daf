#pragma once
// Every world object and component is an Object with a slot in one table.
// Ref<T> holds the slot and its generation, so a reference to something that
// has been destroyed reads as none instead of dangling.
#include <cstdint>
#include <string>
#include <vector>

namespace plinthar {

class Object;

namespace detail {
// The object table. Slot 0 is never used so that a zero generation means "unset".
// A slot's object and generation sit side by side: checking a handle reads one place.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct ObjectTable {
    std::vector<ObjectSlot> slots{ObjectSlot{}};
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
inline ObjectTable g_objectTable;
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    /// Unique for the life of the process; never reused.
    uint64_t GetInstanceID() const { return (uint64_t(generation_) << 32) | slot_; }
    /// True once Destroy has been called; the object still exists until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    /// The object in `slot` if its generation still matches, else nullptr.
    static Object* Resolve(uint32_t slot, uint32_t generation)
    {
        const auto& slots = detail::g_objectTable.slots;
        if (slot >= slots.size()) return nullptr;
        const detail::ObjectSlot& s = slots[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    static size_t LiveCount();

protected:
    bool destroying_ = false;
    friend class World;

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

/// A checked handle: false (and Get() null) once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p)  // NOLINT: a Ref is made from a pointer as freely as a pointer is copied
    {
        if (p) { slot_ = p->slot(); generation_ = p->generation(); }
    }
    Ref(T& p) : Ref(&p) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT

    T* Get() const { return generation_ ? static_cast<T*>(Object::Resolve(slot_, generation_)) : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_ && (generation_ == 0 || Get()); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    /// True if this handle ever pointed at something (even if it is gone now).
    bool WasSet() const { return generation_ != 0; }
    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace plinthar
