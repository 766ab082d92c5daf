#pragma once
// Script commands of the services layer, registered by RegisterServicesTypes:
//   pick FILE       answers the next file-picker request (or the waiting one)
//   pick cancel     the same, as a cancel
//   ad close        closes the advertisement on screen
#include <string>
#include <vector>

namespace plinthar {

/// Same contract as the other layers' commands: false with `error` set when
/// malformed, false with `error` empty when not a services command.
bool RunServicesScriptCommand(const std::vector<std::string>& words, std::string& error);

}  // namespace plinthar
