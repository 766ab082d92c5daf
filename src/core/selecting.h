#pragma once
// The list of every live physical object. Physical objects add themselves when
// first enabled and leave it when destroyed; area selection and the tools read it.
#include <vector>

namespace plinthar {

class PhysicalObject;

class Selecting {
public:
    static std::vector<PhysicalObject*> units;  // plain references, oldest first
    static void Remove(PhysicalObject* p);
};

}  // namespace plinthar
