#pragma once
// How a device reads a value that a data cable brings. A data cable end hangs
// under the device (or under one of its input sockets), tagged
// "DataConnection"; the cable renames it every frame to the text of the value
// it carries. A reader adopts the last such end it finds, keeps it, and looks
// again only once that end is gone.
#include <string>

#include "platform/core/object.h"

namespace plinthar {

class GameObject;
class Transform;

/// The data cable end a reader adopted under `under`, or null when none hangs there.
/// `current` is the end adopted before; it is kept while it exists.
GameObject* FindDataEnd(Transform* under, Ref<GameObject>& current);

/// Refreshes `text` from the end under `under`; true when there is an end and
/// its text changed since the last call (or it was just adopted).
bool ReadDataEnd(Transform* under, Ref<GameObject>& end, std::string& text);

}  // namespace plinthar
