#include "game_names.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace plinthar {

const std::vector<LaterType>& LaterTypes()
{
    // By folder, in stack order. A folder that builds one of these takes its
    // line out (the check says so once the type is registered). Anything named
    // in code that is neither registered nor listed here is a typo.
    static const std::vector<LaterType> kLater = {
    };
    return kLater;
}

std::vector<std::string> CheckGameNames() { return CheckNames(LaterTypes()); }

int RunStartupNameCheck(bool force)
{
#ifdef NDEBUG
    const char* env = std::getenv("PLINTHAR_CHECK_NAMES");
    if (!force && !(env && *env && std::string(env) != "0")) return 0;
#else
    (void)force;
#endif
    std::vector<std::string> problems = CheckGameNames();
    for (const std::string& p : problems) Log::Error("name check: " + p);
    if (problems.empty()) Log::Info("name check: every name resolves");
    return int(problems.size());
}

}  // namespace plinthar
