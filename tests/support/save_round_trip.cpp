/*
 * Passes a record through save text and on to the restore by way of SaveHandler's static state.
 */
#include "support/save_round_trip.h"

#include <gtest/gtest.h>

#include "persistence/save_file.h"
#include "persistence/save_handler.h"
#include "support/test_world.h"

namespace plinthar::test {

SaveData RebuildFrom(TestWorld& world, const SaveData& captured, const std::string& scene)
{
    SaveData read;
    std::string error;
    // A failed read is recorded but stops nothing: the scene still loads and the restore runs.
    if (!SaveFromText(SaveToText(captured), read, error)) ADD_FAILURE() << "the save does not read back: " << error;
    world.world().LoadSceneNow(scene);
    SaveHandler::data() = read;
    SaveHandler::load() = true;
    SaveHandler::Load();
    return read;
}

}  // namespace plinthar::test
