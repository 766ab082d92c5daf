#pragma once
// The context menu's rows for people and animals: walk or stop, inspect,
// poses and taking control; and how a person's part mirrors (the whole body).
namespace plinthar {

/// Adds the rows and the mirror to the menu table (safe to call again).
void AddLivingMenuRows();

}  // namespace plinthar
