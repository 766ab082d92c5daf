#pragma once
// The automation-script commands of the input layer. Registered with the
// script runner by RegisterInputTypes; each applies at the start of the next
// frame, in order.
//
//   pointer move|down|up X Y [left|right|middle]          world coordinates
//   pointer screen move|down|up PX PY [left|right|middle]  window pixels, top-left origin (as SDL counts)
//   touch begin|move|end ID X Y                            world coordinates
//   touch screen begin|move|end ID PX PY                   window pixels, top-left origin
//   key NAME                 press, and release on the next frame ("key Left Shift")
//   key down|up NAME         hold or release
//   text STRING              typed text (the rest of the line)
//   wheel DY [DX]            wheel notches, y up positive
#include <string>
#include <vector>

namespace plinthar {

/// Runs one input command; `words[0]` is the command. Returns false with
/// `error` set when the line is malformed, false with `error` empty when the
/// command is not an input command.
bool RunInputScriptCommand(const std::vector<std::string>& words, std::string& error);

}  // namespace plinthar
