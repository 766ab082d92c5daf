#pragma once
// The circuit devices and sensors: their types, their context-menu rows and
// what the menu's value dialogue and slider window edit on them.

namespace plinthar {

void RegisterLogicTypes();

}  // namespace plinthar
