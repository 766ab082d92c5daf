#include "platform/core/object.h"

namespace plinthar {

namespace {
detail::ObjectTable& table() { return detail::g_objectTable; }
}  // namespace

Object::Object()
{
    auto& t = table();
    if (!t.freeSlots.empty()) {
        slot_ = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    detail::ObjectSlot& s = t.slots[slot_];
    generation_ = ++s.generation;
    if (generation_ == 0) generation_ = ++s.generation;  // skip 0 on wrap-around
    s.object = this;
    ++t.live;
}

Object::~Object()
{
    auto& t = table();
    detail::ObjectSlot& s = t.slots[slot_];
    s.object = nullptr;
    ++s.generation;  // every old Ref to this slot now reads as none
    t.freeSlots.push_back(slot_);
    --t.live;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace plinthar
