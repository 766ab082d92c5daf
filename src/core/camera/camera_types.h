#pragma once

namespace plinthar {

/// Registers the camera's components: pan, follow, zoom and the moving backgrounds.
void RegisterCameraTypes();

}  // namespace plinthar
