#include "persistence/persistence_types.h"

#include "persistence/clipboard.h"
#include "persistence/save_handler.h"
#include "persistence/save_manager.h"
#include "platform/core/script_commands.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/core/type_registry.h"

namespace plinthar {

namespace {

// `save NAME`: saves the world as the pause menu does (replacing a save of that
// name without asking). `load NAME`: loads a save as the save list does and
// runs frames until the world is rebuilt; time then waits 2.5 s as after any load.
bool RunSaveCommand(const std::vector<std::string>& w, std::string& error)
{
    if (w.size() < 2) {
        error = "usage: " + w[0] + " NAME";
        return false;
    }
    std::string name = w[1];
    for (size_t i = 2; i < w.size(); ++i) name += " " + w[i];
    if (w[0] == "save") {
        SaveManager* manager = SaveManager::controller;
        if (!manager) {
            error = "this scene has no save manager";
            return false;
        }
        manager->saveName = name;
        if (!manager->Save()) {
            error = "the world could not be saved as \"" + name + "\"";
            return false;
        }
        World::Get().StepFrames(1, Time::fixedDeltaTime());  // the thumbnail is taken at the end of a frame
        return true;
    }
    if (!RequestLoad(name, error)) return false;
    for (int i = 0; i < 10 && SaveHandler::load(); ++i) World::Get().StepFrames(1, Time::fixedDeltaTime());
    if (SaveHandler::load()) {
        error = "the save \"" + name + "\" did not load";
        return false;
    }
    return true;
}

}  // namespace

void RegisterPersistenceTypes()
{
    Registry::Register<SaveManager>("SaveManager");
    Registry::Register<Clipboard>("Clipboard");
    Clipboard::AddMenuRow();
    RegisterScriptCommand("save", RunSaveCommand);
    RegisterScriptCommand("load", RunSaveCommand);
}

}  // namespace plinthar
