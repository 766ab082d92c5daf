/*
 * Registers the mask's padding as a named field of its type.
 */
#include "platform/ui/rect_mask.h"

#include "platform/core/type_registry.h"

namespace plinthar {

void RectMask::Describe(TypeBuilder<RectMask>& t) { t.Field("padding", &RectMask::padding); }

}  // namespace plinthar
