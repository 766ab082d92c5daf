#pragma once
// The automation-script commands of the UI layer (registered as "ui"):
//
//   ui click PATH             click the widget at that object path ("Canvas/PauseMenu/Restart")
//   ui type PATH TEXT         focus the input field at PATH and type TEXT as the player would
//   ui key NAME               a key to the focused widget ("Backspace", "Return")
//   ui drag PATH DX DY        press at the widget's centre, move DX, DY screen pixels, release
//   ui show|hide PATH         show or hide a canvas or any UI object
//   ui scale S                the UI scale setting
//   ui expect PATH text|value|on|interactable|visible OP VALUE
//                             check a widget (OP: == != < <= > >=)
#include <string>
#include <vector>

namespace plinthar {

/// Runs one "ui ..." line; `words[0]` is "ui". False with `error` set when the
/// line is malformed, the object is missing or hidden, or an expectation fails.
bool RunUiScriptCommand(const std::vector<std::string>& words, std::string& error);

}  // namespace plinthar
