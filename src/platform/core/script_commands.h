#pragma once
// Automation-script commands contributed by the layers (input, UI, rendering,
// saving, ...). The script runner looks up the first word of a line here after
// its own commands. Each layer registers its commands from its registration list.
#include <functional>
#include <string>
#include <vector>

namespace plinthar {

/// `words` is the whole line split into words (quotes removed), words[0] the command.
/// Return false and set `error` to fail the script.
using ScriptCommand = std::function<bool(const std::vector<std::string>& words, std::string& error)>;

void RegisterScriptCommand(const std::string& name, ScriptCommand command);
/// nullptr when no layer registered `name`.
const ScriptCommand* FindScriptCommand(const std::string& name);

/// Where a relative output path of a script (dump, screenshot) is written:
/// under $PLINTHAR_OUT_DIR when set, else as given.
std::string ScriptOutputPath(const std::string& path);

}  // namespace plinthar
