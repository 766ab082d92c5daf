#include "game_types.h"

namespace plinthar {

void RegisterGameTypes()
{
    // Each game subsystem's list is called here, in subsystem order.
}

}  // namespace plinthar
