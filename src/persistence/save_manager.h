#pragma once
// The world scene's save manager: saves the world under a name typed in the
// pause menu's save dialogue, and restores a save when the scene was loaded
// for one.
#include <string>
#include <vector>

#include "core/world/published.h"
#include "persistence/save_data.h"
#include "platform/core/component.h"

namespace plinthar {

template <class T> class TypeBuilder;

class SaveManager final : public Component {
public:
    static inline Published<SaveManager> controller;

    static constexpr float kFrozenAfterLoadSeconds = 2.5f;  // real seconds a loaded world waits before it runs

    std::string savePath;   // the file being written
    std::string saveName;
    bool saved = false;     // a save was made this frame; its thumbnail is pending (the HUD stays hidden)

    /// Saves the world under saveName. A name that cannot be a file name writes
    /// nothing and says so; a failed write says so and leaves an earlier save
    /// of that name as it was. True when the file was written.
    bool Save();
    /// The pause menu's save: Save under `name`, after asking whether to replace
    /// a save of that name that exists already.
    void SaveOrAskToReplace(const std::string& name);
    /// Makes the save's folder and sets savePath; false for a name that cannot be a folder.
    bool CreatePath();

    /// Scene set-up (see InstallSceneSetup): the pause menu saves and restarts
    /// through the save manager ...
    static void ConnectPauseMenu();
    /// ... which every world scene gets after it loads when it lists none.
    static void AddToWorldScene();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<SaveManager>& t);

private:
    void SaveOperation() { Save(); }
    Routine RunAfterLoad();
    Routine AskToReplace();
    SaveData data;                  // reused for every save
    std::vector<std::string> tags;  // every save made here appends "Save"
};

/// Asks for the save called `name` to be loaded: reads it, hands it to the
/// restore and loads its scene. False (nothing changes) when the save is
/// missing or damaged; `error` says why.
bool RequestLoad(const std::string& name, std::string& error);

}  // namespace plinthar
