#pragma once
// A started component with nothing to do every frame can take itself out of the
// world's Update calls, and put itself back when it has work again: a thousand
// idle limbs then cost the frame nothing. It rejoins at the end of the list.
namespace plinthar {

class Component;

/// Out of the per-frame Update calls until RejoinFrameUpdates. Before its Start, or
/// for a component not in the list, nothing happens.
void LeaveFrameUpdates(Component& c);
/// Back in the per-frame Update calls (from this frame's pass on, when one runs).
/// Nothing happens for a component that never left, is not started yet (Start lists
/// it) or is being destroyed.
void RejoinFrameUpdates(Component& c);

}  // namespace plinthar
