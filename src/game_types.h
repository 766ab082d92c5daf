#pragma once

namespace plinthar {

/// Registers the component and record types of every game subsystem, one
/// explicit list per subsystem folder.
void RegisterGameTypes();

}  // namespace plinthar
