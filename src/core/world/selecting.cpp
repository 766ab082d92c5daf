/*
 * Keeps the item list in order; removing an item that never joined does nothing.
 */
#include "core/world/selecting.h"

#include <algorithm>

namespace plinthar {

std::vector<PhysicalObject*> Selecting::units;

void Selecting::Remove(PhysicalObject* p)
{
    auto it = std::find(units.begin(), units.end(), p);
    if (it != units.end()) units.erase(it);
}

}  // namespace plinthar
