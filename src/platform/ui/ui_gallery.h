#pragma once
// "UiGallery": a scene with one of every widget kind, used by the UI scenario
// script and as a visual check of the UI's look.
namespace plinthar {

class GameObject;

/// Builds the gallery canvas into the active scene and returns its root.
GameObject* BuildUiGallery();
/// Registers the scene "UiGallery" (built by BuildUiGallery).
void RegisterUiGalleryScene();

}  // namespace plinthar
