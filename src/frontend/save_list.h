#pragma once
// The main menu's list of saved worlds: one cell per save file under the data
// folder's "Saves", each with the world's thumbnail, its name, Load and Delete.
#include <memory>
#include <string>
#include <vector>

#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Texture;
class Transform;
template <class T> class TypeBuilder;

/// One cell of the list.
class SaveBehaviour final : public Component {
public:
    std::string saveName, mapName, saveVersion;  // as the save file stores them
    std::string thumbnailPath;                   // "" when saveName cannot be a file name
    std::vector<std::string> tags;
    Ref<Image> thumbnail;
    Ref<Text> saveNameText;
    Ref<GameObject> loadButton, versionError;
    Ref<Button> deleteButton;                    // asks before DeleteSave

    /// Loads the save into its world (the fade shows first). A save whose stored
    /// name cannot be a file name, or that has gone or been damaged since the list
    /// was built, loads nothing and the cell says so.
    void Load();
    /// Deletes the save's folder with its file and thumbnail, then the cell.
    /// A cell whose stored name cannot be a file name deletes nothing.
    void DeleteSave();
    /// The delete button: asks first when the scene has a dialogue, else deletes.
    void AskToDelete();

    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<SaveBehaviour>& t);

private:
    std::shared_ptr<Texture> thumbnailTexture;
    bool unreadable = false;  // a load failed: the label says so instead of the name
};

/// Builds the cells when the menu starts.
class SaveList final : public Component {
public:
    static inline Published<SaveList> instance;
    Ref<Transform> savesContent;  // where the cells go

    /// Adds one cell (fileID is not used).
    SaveBehaviour* AddSave(const std::string& saveName, const std::string& mapName, const std::string& version,
                           const std::vector<std::string>& tags, const std::string& thumbnailPath, int fileID = 0);
    /// Reloads the active scene.
    void Reload();
    /// The cells in list order.
    std::vector<SaveBehaviour*> Cells() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<SaveList>& t);

private:
    void ReloadOperation() { Reload(); }
};

}  // namespace plinthar
