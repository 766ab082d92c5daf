#pragma once

namespace plinthar {

/// Registers the component and record types of every game subsystem, one
/// explicit list per subsystem folder.
void RegisterGameTypes();

/// Registers every platform and game type, the first time only: for the test
/// world and the benchmarks, which may build many worlds in one process.
/// Returns true the first time.
bool RegisterAllTypesOnce();

}  // namespace plinthar
