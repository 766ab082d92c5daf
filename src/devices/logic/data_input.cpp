/*
 * Finds the data cable end hanging under a device and hands on its name as the value it carries;
 * callers keep the adopted end and the last text between calls, and both are updated in place.
 */
#include "devices/logic/data_input.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace plinthar {

namespace {
constexpr const char* kDataTag = "DataConnection";
constexpr const char* kUndatable = "undatable cable";
}  // namespace

GameObject* FindDataEnd(Transform* under, Ref<GameObject>& current)
{
    if (current && !current->IsDestroying()) return current.Get();
    current.Reset();
    if (!under) return nullptr;
    for (int i = under->childCount() - 1; i >= 0; --i) {
        GameObject& child = under->GetChild(i)->gameObject();
        if (child.IsDestroying() || !child.CompareTag(kDataTag) || child.name == kUndatable) continue;
        current = &child;
        return &child;
    }
    return nullptr;
}

bool ReadDataEnd(Transform* under, Ref<GameObject>& end, std::string& text)
{
    // Taken before FindDataEnd, which may swap in another end: a fresh adoption counts as new even
    // with equal text.
    const bool had = end && !end->IsDestroying();
    GameObject* e = FindDataEnd(under, end);
    if (!e) return false;
    if (had && e->name == text) return false;
    text = e->name;
    return true;
}

}  // namespace plinthar
