#pragma once
// The game's name check: the engine's CheckNames with the list of types that
// code already names but a folder higher up the stack has not built yet.
#include <string>
#include <vector>

#include "platform/core/name_check.h"

namespace plinthar {

/// Types named in code ("X"_type, "X.f"_field, "X.Op"_op) that a later folder
/// builds; until then, looking them up finds nothing, on purpose.
const std::vector<LaterType>& LaterTypes();

/// Every name that does not resolve (see CheckNames), one line each. Needs the
/// types registered and the templates loaded; scenes are checked when a world exists.
std::vector<std::string> CheckGameNames();

/// Runs the check at start-up and logs each problem as an error: always in debug
/// builds, otherwise when PLINTHAR_CHECK_NAMES is set (or `force`). Returns the
/// number of problems.
int RunStartupNameCheck(bool force);

}  // namespace plinthar
