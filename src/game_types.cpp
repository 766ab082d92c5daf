#include "game_types.h"

#include "living/living_types.h"

namespace plinthar {

void RegisterGameTypes()
{
    // Each game subsystem's list is called here, in subsystem order.
    RegisterLivingTypes();
}

}  // namespace plinthar
