/*
 * Shows the saved worlds on disk as a list of cells, each of which can load or delete its world.
 * SaveList::Start walks the save folders, reads each save file and passes its data to AddSave,
 * which builds a cell and fills its fields. SaveBehaviour then acts on those fields alone: its
 * Start picks the picture from the thumbnail path and world name, so both must be set before it
 * runs. Load and DeleteSave work from the save name and check it before using it.
 */
#include "frontend/save_list.h"

#include <algorithm>

#include "core/dialogs/dialogue_system.h"
#include "frontend/main_menu.h"
#include "persistence/save_file.h"
#include "persistence/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/render/texture.h"
#include "platform/services/files.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

constexpr float kCellHeight = 112;
constexpr Vector2 kThumbSize{160, 90};

// One cell: the thumbnail on the left, the name beside it, Load and Delete under the name.
GameObject* BuildCell(Transform* parent, SaveBehaviour*& cell)
{
    Image* thumb = nullptr;
    GameObject* go = UiFactory::ThumbnailRow(parent, "SaveCell", kCellHeight, kThumbSize, thumb);

    GameObject* name = UiFactory::Label(go, "Name", "", {0, 1}, {190, -10}, {560, 36}, UiStyle::fontSize);
    if (auto* t = name->GetComponent<Text>()) {
        t->bold = true;
        t->wrap = false;
        t->minFontSize = 14;
        t->raycastTarget = false;
    }
    GameObject* load = UiFactory::Button(go, "Load", "Load", {0, 0}, {190, 12},
                                         {160, UiStyle::controlHeight});
    // Both buttons are 160 wide, so Load spans 190 to 350 and Delete starts at 366, a gap of 16.
    GameObject* del = UiFactory::Button(go, "Delete", "Delete", {0, 0}, {366, 12},
                                        {160, UiStyle::controlHeight});
    if (auto* img = del->GetComponent<Image>()) img->color = UiStyle::muted;
    // Each caption serves as its own text key: the label reading "Load" gets the key "Load".
    for (GameObject* b : {load, del})
        if (Text* label = b->GetComponentInChildren<Text>(true)) label->SetKey(label->text);

    cell = go->AddComponent<SaveBehaviour>();
    cell->thumbnail = thumb;
    cell->saveNameText = name->GetComponent<Text>();
    cell->loadButton = load;
    cell->deleteButton = del->GetComponent<Button>();
    // The click handlers hold a Ref and test it before the call, so a click handled after the cell
    // is gone does nothing.
    Ref<SaveBehaviour> self = cell;
    if (auto* b = load->GetComponent<Button>()) b->onClick.AddListener([self] { if (self) self->Load(); });
    if (auto* b = del->GetComponent<Button>()) b->onClick.AddListener([self] { if (self) self->AskToDelete(); });
    return go;
}

// The far background of each sandbox world, the picture on its button in the menu.
const char* WorldPicture(const std::string& map)
{
    // A world other than these three gives null, and SaveBehaviour::Start then leaves the
    // thumbnail's frame as it was built.
    if (map == "Ground") return "Sprites/backgrounds/GroundFar";
    if (map == "Sea") return "Sprites/backgrounds/SeaFar";
    if (map == "Space") return "Sprites/backgrounds/SpaceStars";
    return nullptr;
}

}  // namespace

// ---- SaveBehaviour ---------------------------------------------------------------------

void SaveBehaviour::Start()
{
    if (!thumbnail) return;
    if (!thumbnailPath.empty() && Files::FileExists(thumbnailPath))
        thumbnailTexture = Texture::FromFile(thumbnailPath, FilterMode::Point);
    if (!thumbnailTexture) {
        // No picture of its own (taken without a renderer, or unreadable): the
        // distant view of its world, as on the world's button, else the plain frame.
        if (const char* view = WorldPicture(mapName)) {
            thumbnail->sprite = view;
            thumbnail->color = Color::white();
        }
        return;
    }
    // The sprite covers the whole texture: one of 320 by 180 gives the rectangle {0, 0, 320, 180}.
    thumbnail->runtimeSprite = Sprite::Create(thumbnailTexture,
                                              {0, 0, float(thumbnailTexture->width()), float(thumbnailTexture->height())});
    // The image colour tints the picture, so white is set to show it in its own colours.
    thumbnail->color = Color::white();
}

void SaveBehaviour::Update()
{
    // Comparing first means the label is set only when the name has changed. Once unreadable is
    // set, this leaves the label alone, so the notice written by Load stays.
    if (saveNameText && !unreadable && saveNameText->text != saveName) saveNameText->SetText(saveName);
}

// Covers the screen and stops game time before asking for the load. On success both stay that way
// when this returns; on failure both are undone and the cell's label tells the player. A refused
// name returns before anything has changed.
void SaveBehaviour::Load()
{
    std::string error;
    if (!IsSafeName(saveName, &error)) {
        Log::Warning("Saved world not loaded: \"" + saveName + "\" cannot be a save name (" + error + ")");
        return;
    }
    Transition* fade = Menu::Instance ? Menu::Instance->transition.Get() : nullptr;
    if (fade) fade->Show();
    // Kept so that a failed load restores the scale that was in force, whatever it was, instead of
    // assuming 1.
    const float scale = Time::timeScale();
    Time::SetTimeScale(0);
    if (RequestLoad(saveName, error)) return;
    // Gone or damaged since the list was built: the menu stays as it was.
    Time::SetTimeScale(scale);
    if (fade) fade->Hide();
    Log::Warning("Saved world not loaded: " + error);
    if (saveNameText) saveNameText->SetText(saveName + ": this save cannot be read");
    // Without this, the next Update would find the label different from saveName and write the
    // plain name over the notice.
    unreadable = true;
}

// The name becomes part of a path whose folder is removed, so it is checked before the path is
// built. The cell is destroyed last, and only if the folder could be removed; otherwise it stays
// in the list.
void SaveBehaviour::DeleteSave()
{
    std::string why;
    if (!IsSafeName(saveName, &why)) {
        Log::Warning("Saved world not deleted: \"" + saveName + "\" cannot be a save name (" + why + ")");
        return;
    }
    const std::string folder = SavesFolder() + "/" + saveName;
    // The meta file sits beside the folder, not in it: a save named Base has the folder Base and
    // the file Base.meta. Removing the folder would leave it behind, so it is deleted separately.
    const std::string meta = folder + ".meta";
    if (Files::FileExists(meta)) Files::DeleteFile(meta);
    if (!Files::DeleteFolder(folder)) {
        Log::Warning("Saved world not deleted: " + folder + " cannot be removed");
        return;
    }
    Log::Info(saveName + " was deleted");
    Destroy(&gameObject());
}

// Puts the question to the player and leaves the deleting to the apply button. With no dialogue
// system or no apply button the question cannot be asked, and the world is deleted at once.
void SaveBehaviour::AskToDelete()
{
    DialogueSystem* dialogue = DialogueSystem::controller;
    if (!dialogue || !dialogue->applyButton) {
        DeleteSave();
        return;
    }
    // Must come before the new listener is added. A listener left from an earlier question would
    // otherwise run too, and confirming this deletion would also carry out that one.
    dialogue->ClearListeners();
    dialogue->CallConfirmDialogueWindow("Delete this saved world?", true);
    Ref<SaveBehaviour> self = this;
    dialogue->applyButton->onClick.AddListener([self] { if (self) self->DeleteSave(); });
}

// DeleteSave is registered directly, so calling it as an operation skips the question that
// AskToDelete puts first.
void SaveBehaviour::Describe(TypeBuilder<SaveBehaviour>& t)
{
    t.Field("saveName", &SaveBehaviour::saveName);
    t.Field("mapName", &SaveBehaviour::mapName);
    t.Field("saveVersion", &SaveBehaviour::saveVersion);
    t.Field("thumbnailPath", &SaveBehaviour::thumbnailPath);
    t.Field("tags", &SaveBehaviour::tags);
    t.Field("thumbnail", &SaveBehaviour::thumbnail);
    t.Field("saveNameText", &SaveBehaviour::saveNameText);
    t.Operation("Load", &SaveBehaviour::Load);
    t.Operation("DeleteSave", &SaveBehaviour::DeleteSave);
}

// ---- SaveList --------------------------------------------------------------------------

void SaveList::Awake() { instance.Publish(this); }

void SaveList::OnDestroy() { instance.Withdraw(this); }

void SaveList::Start()
{
    const std::string saves = SavesFolder();
    // Made before listing, so that a first run with no saves has an empty folder to walk.
    Files::CreateFolder(saves);
    // Thumbnails once lived in a folder of their own; they now sit beside each save.
    const std::string oldThumbnails = DataFolder() + "/SaveThumbnails";
    if (Files::FolderExists(oldThumbnails)) Files::DeleteFolder(oldThumbnails);
    // The world kept when the player last left one comes first.
    std::vector<std::string> folders = Files::ListFolders(saves);
    // The stable form keeps the other folders in their listed order: A, autosave, B becomes
    // autosave, A, B.
    std::stable_partition(folders.begin(), folders.end(), [](const std::string& f) { return f == SaveManager::kAutosaveName; });
    for (const std::string& folder : folders) {
        // Cells are made per save file, not per folder, so a folder without a .save file adds
        // nothing. A file that cannot be read is logged and skipped, and the rest are still
        // listed.
        for (const std::string& file : Files::ListFiles(saves + "/" + folder, ".save")) {
            const std::string path = saves + "/" + folder + "/" + file;
            SaveData data;
            std::string error;
            if (!ReadSaveFile(path, data, error)) {
                Log::Warning("Saved world left out of the list: " + error);
                continue;
            }
            AddSave(data.saveName, data.mapName, data.saveVerison, data.tags, SaveIconPath(data.saveName));
        }
    }
}

SaveBehaviour* SaveList::AddSave(const std::string& saveName, const std::string& mapName, const std::string& version,
                                 const std::vector<std::string>& tags, const std::string& thumbnailPath, int /*fileID*/)
{
    // Without a content transform the cells go directly under this object. Cells() makes the same
    // choice, and the two must agree or it would look in the wrong place.
    Transform* parent = savesContent ? savesContent.Get() : &transform();
    SaveBehaviour* cell = nullptr;
    GameObject* go = BuildCell(parent, cell);
    go->SetActive(true);
    cell->saveName = saveName;
    cell->mapName = mapName;
    cell->saveVersion = version;
    cell->thumbnailPath = thumbnailPath;
    cell->tags.insert(cell->tags.end(), tags.begin(), tags.end());
    return cell;
}

// Loads the active scene again, so a new list reads the disk afresh in Start instead of the
// present cells being updated.
void SaveList::Reload() { SceneManager::LoadScene(SceneManager::GetActiveSceneName()); }

// Collects the cells from the children at each call, so no separate list has to be kept in step.
// Children without a SaveBehaviour are passed over, as are cells already being destroyed, such as
// one just deleted.
std::vector<SaveBehaviour*> SaveList::Cells() const
{
    std::vector<SaveBehaviour*> out;
    const Transform* parent = savesContent ? savesContent.Get() : &transform();
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* c = parent->GetChild(i)->gameObject().GetComponent<SaveBehaviour>(); c && !c->gameObject().IsDestroying())
            out.push_back(c);
    return out;
}

void SaveList::Describe(TypeBuilder<SaveList>& t)
{
    t.Field("savesContent", &SaveList::savesContent);
    t.Operation("Reload", &SaveList::ReloadOperation);
}

}  // namespace plinthar
