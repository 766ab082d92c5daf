namespace plinthar { class GameObject; GameObject* BuildUiGallery() { return nullptr; } void RegisterUiGalleryScene() {} }
