#pragma once

namespace plinthar {

/// Registers the component and record types of every game subsystem, one
/// explicit list per subsystem folder. Registration lists register types only.
void RegisterGameTypes();

/// Everything that runs when a scene is set up, in one ordered list: the scenes
/// built by code, and the hooks that give every world scene its hands, manager
/// and tool modes after it loads. Installs once per process.
void InstallSceneSetup();

/// Registers every platform and game type and installs the scene set-up, the
/// first time only: for the test world and the benchmarks, which may build many
/// worlds in one process. Returns true the first time.
bool RegisterAllTypesOnce();

}  // namespace plinthar
