#include "platform/core/object.h"

namespace plinthar {

namespace {
// The object table. Slot 0 is never used so that a zero generation means "unset".
struct Table {
    std::vector<Object*> objects{nullptr};
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
Table& table()
{
    static Table t;
    return t;
}
}  // namespace

Object::Object()
{
    Table& t = table();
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
    Table& t = table();
    t.objects[slot_] = nullptr;
    ++t.generations[slot_];  // every old Ref to this slot now reads as none
    t.freeSlots.push_back(slot_);
    --t.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation)
{
    const Table& t = table();
    if (slot >= t.objects.size() || t.generations[slot] != generation) return nullptr;
    return t.objects[slot];
}

size_t Object::LiveCount() { return table().live; }

}  // namespace plinthar
