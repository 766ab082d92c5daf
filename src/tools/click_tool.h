#pragma once
// ClickTool: what a press on an item does with the current tool.
#include <cstdint>

namespace plinthar {

/// What a press on an item with a rigid body does.
enum class ClickTool : int32_t {
    None = 0,           // nothing here: the drag tool or a placement mode acts
    Activation = 1,     // switches the item
    Delete = 2,         // destroys the item
    Freeze = 3,         // static <-> dynamic
    Selecting = 4,      // area selection is active
    Flip = 5,           // mirrors the item
    ContextMenu = 6,    // makes the item the context menu's hit object
    Empty = 7,
    Move = 8,           // moving is the drag tool's
    RemovingCable = 9,  // wire removal is active
};

}  // namespace plinthar
