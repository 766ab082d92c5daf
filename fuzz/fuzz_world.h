#pragma once
// The world every harness runs in: headless, fixed seed, a throw-away data
// folder, every type registered and the game's own templates loaded, console
// output kept to errors that matter so the fuzzer's own lines stay readable.
#include <string>

namespace plinthar::fuzz {

/// Builds the world once; later calls do nothing.
void EnsureWorld();
/// The throw-away data folder of this process.
const std::string& DataDir();

}  // namespace plinthar::fuzz
