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
        slot_ = static_cast<uint32_t>(t.objects.size());
        t.objects.push_back(nullptr);
        t.generations.push_back(0);
    }
    generation_ = ++t.generations[slot_];
    if (generation_ == 0) generation_ = ++t.generations[slot_];  // skip 0 on wrap-around
    t.objects[slot_] = this;
    ++t.live;
}

Object::~Object()
{
    auto& t = table();
    t.objects[slot_] = nullptr;
    ++t.generations[slot_];  // every old Ref to this slot now reads as none
    t.freeSlots.push_back(slot_);
    --t.live;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace plinthar
