#pragma once
// A saved world brought back: a captured record through the file's text, rebuilt
// by the restore in a freshly loaded scene, as loading a save does.
#include <string>

#include "persistence/save_data.h"

namespace plinthar::test {

class TestWorld;

/// Writes `captured` as a save file's text, reads it back, loads `scene` and
/// restores the world from what was read (the test fails when the text does not
/// read). Returns the record read. Time stays stopped, as after any load.
SaveData RebuildFrom(TestWorld& world, const SaveData& captured, const std::string& scene = "Ground");

}  // namespace plinthar::test
