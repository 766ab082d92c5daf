/*
 * Requests the scene named in nextScene on start, and exposes that field by name.
 */
#include "app/boot_loader.h"

#include "platform/core/scene.h"

namespace plinthar {

void BootLoader::Start() { SceneManager::LoadScene(nextScene); }

void BootLoader::Describe(TypeBuilder<BootLoader>& t) { t.Field("nextScene", &BootLoader::nextScene); }

}  // namespace plinthar
