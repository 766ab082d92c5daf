/*
 * Registers the creator's component types under string names and installs the hooks through which
 * catalogue cells, scene loading and save loading reach custom items. The hooks are callbacks set
 * once by InstallCreatorScenes, so they must be in place before the first scene or save that needs
 * them is loaded.
 */
#include "creator/creator_types.h"

#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "core/world/world_controller.h"
#include "creator/collider_editor.h"
#include "creator/creators.h"
#include "creator/item_build.h"
#include "creator/item_loader.h"
#include "creator/mod_loader.h"
#include "creator/preview_people.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace plinthar {

void RegisterEditorSceneType();  // editor_scene.cpp

void RegisterCreatorTypes()
{
    Registry::RegisterEnum<ColliderType>("ColliderType", {{"Polygon", ColliderType::Polygon}, {"Box", ColliderType::Box}, {"Circle", ColliderType::Circle}});
    Registry::Register<CustomItem>("CustomItem");
    Registry::Register<ItemLoader>("ItemLoader");
    Registry::Register<DrawCollider>("DrawCollider");
    Registry::Register<ColliderEditor>("ColliderEditor");
    Registry::Register<PointMoving>("PointMoving");
    Registry::Register<BoxEditor>("BoxEditor");
    Registry::Register<ColliderCell>("ColliderCell");
    Registry::Register<ColliderManager>("ColliderManager");
    Registry::Register<ItemCreator>("ItemCreator");
    Registry::Register<EntityCreator>("EntityCreator");
    Registry::Register<EditorMenu>("EditorMenu");
    Registry::Register<ModLoader>("ModLoader");
    Registry::Register<ModBehaviour>("ModBehaviour");
    Registry::Register<PreviewPeople>("PreviewPeople");
    RegisterEditorSceneType();
}

void InstallCreatorScenes()
{
    // The custom cells' toggle and edit button act on the item files.
    Cell::changeActiveself = ChangeCustomActiveself;
    Cell::editItem = [](Cell& cell) {
        // Does nothing in scenes without an EditorMenu, or for a cell that carries no custom
        // record.
        if (EditorMenu* menu = EditorMenu::Instance; menu && cell.customData) menu->EditRecord(*cell.customData);
    };
    SceneManager::OnSceneLoaded([](const std::string& scene) {
        if (scene == "MainMenu") PrepareModsFolder();
        // Campaign levels offer their own inventory only.
        if (!FindObjectOfType<Inventory>() || FindObjectOfType<ItemLoader>() || CurrentGameType() == GameType::Campaign) return;
        // Reached when the scene has an inventory, has no loader yet and is not a campaign level,
        // so a scene that brings its own loader does not get a second one.
        GameObject::Create("Item Loader")->AddComponent<ItemLoader>();
    });
    // A restored item that was made from a custom item file gets its picture
    // and shapes back; without the file it stays the plain sample.
    SaveHandler::restoreCustom = [](GameObject& item, const std::string& file) {
        // The loader is asked first because it already holds the decoded picture; otherwise the
        // item file is read from disk below.
        if (ItemLoader* loader = ItemLoader::Instance)
            if (const LoadedItem* loaded = loader->Find(file)) return DressCustomCopy(item, loaded->data, file, loaded->picture);
        const std::string path = ItemSaving::FileFor(ItemSaving::path(), file);
        ItemData data;
        std::string error;
        // An empty path means no file name could be made from the stored name. Error is then still
        // empty, so the warning shows empty brackets.
        if (path.empty() || !ItemSaving::ReadItemFile(path, data, error)) {
            Log::Warning("Load: custom item " + file + " is missing (" + error + "); it comes back as its sample");
            return;
        }
        DressCustomCopy(item, data, file);
    };
}

}  // namespace plinthar
