/*
 * Reads list sizes and writes numbers on a component by field name, using its type information.
 */
#include "core/menu/device_fields.h"

namespace plinthar {

long ListSize(Component* c, std::string_view name)
{
    if (!c || !c->type()) return -1;
    // Goes from the component's own type up through its bases; the first field of that name
    // decides. -1 means no such list, while an empty list gives 0.
    for (const TypeInfo* t = c->type(); t; t = t->base)
        if (const FieldInfo* f = t->FindField(name)) {
            if (!f->codec || f->codec->kind != FieldKind::List || !f->codec->listSize) return -1;
            return long(f->codec->listSize(f->address(c)));
        }
    return -1;
}

bool SetNumberField(Component* c, std::string_view name, int value)
{
    if (float* f = FieldOf<float>(c, name)) {
        *f = float(value);
        return true;
    }
    if (int* whole = FieldOf<int>(c, name)) {
        *whole = value;
        return true;
    }
    return false;
}

}  // namespace plinthar
