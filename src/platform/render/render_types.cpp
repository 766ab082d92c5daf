#include "platform/platform.h"

namespace plinthar {

// Every component type of this layer, in one list.
void RegisterRenderTypes() {}

}  // namespace plinthar
