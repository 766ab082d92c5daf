#pragma once

namespace plinthar {

/// Registers the HUD's components: the HUD manager, time bar, pause menu,
/// dialogues, notifications, hints, the stats panel and the persistent-object switch.
void RegisterHudTypes();

}  // namespace plinthar
