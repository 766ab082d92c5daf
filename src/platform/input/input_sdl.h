#pragma once
// Internal: how window events become input. Used by the input system and by
// the tests that feed it events; game code never includes this.
#include <SDL.h>

namespace plinthar {

/// Queues what one window event means for input (mouse events that SDL made
/// up from touches and touches made up from the mouse are ignored).
void TranslateSdlEvent(const SDL_Event& e);
/// Applies the queued events of one frame to the Input state.
void ApplyInputFrame();

}  // namespace plinthar
