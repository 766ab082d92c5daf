/*
 * Keeps the table of script commands and resolves script output paths. The table is a
 * function-local static, built at first use; registering a name again replaces its command.
 */
#include "platform/core/script_commands.h"

#include <cstdlib>
#include <filesystem>
#include <map>

namespace plinthar {

namespace {
std::map<std::string, ScriptCommand>& commands()
{
    static std::map<std::string, ScriptCommand> m;
    return m;
}
}  // namespace

void RegisterScriptCommand(const std::string& name, ScriptCommand command) { commands()[name] = std::move(command); }

const ScriptCommand* FindScriptCommand(const std::string& name)
{
    auto it = commands().find(name);
    return it == commands().end() ? nullptr : &it->second;
}

std::string ScriptOutputPath(const std::string& path)
{
    std::filesystem::path p(path);
    if (p.is_absolute()) return path;
    // An empty variable counts as unset.
    if (const char* out = std::getenv("PLINTHAR_OUT_DIR"); out && *out) return (std::filesystem::path(out) / p).string();
    return path;
}

}  // namespace plinthar
