#pragma once
// Devices reached by type name: the wheels, conveyors and blood bags are read
// and written through their registered fields, so the menu works with
// whichever of them a build has. (The circuit devices add their own rows and
// edits: core/world/menu_rows.h.)
#include <string_view>
#include <typeindex>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace plinthar {

/// The component of that registered type name on `go`, or null.
inline Component* ComponentNamed(GameObject* go, std::string_view typeName)
{
    return go ? go->GetComponent(typeName) : nullptr;
}

/// The field `name` of `c` when it holds a V, else null.
template <class V> V* FieldOf(Component* c, std::string_view name)
{
    if (!c || !c->type()) return nullptr;
    for (const TypeInfo* t = c->type(); t; t = t->base)
        if (const FieldInfo* f = t->FindField(name)) {
            if (!f->codec || f->codec->type != std::type_index(typeid(V))) return nullptr;
            return static_cast<V*>(f->address(c));
        }
    return nullptr;
}

/// Number of elements of a list field, or -1 when it has none by that name.
long ListSize(Component* c, std::string_view name);

/// Sets a number field that may be declared float or int; false when it has neither.
bool SetNumberField(Component* c, std::string_view name, int value);

}  // namespace plinthar
