#pragma once
// Templates: object trees described by JSON files in assets/templates/, one
// template a file. Loaded once into inert objects (they never wake or simulate);
// Instantiate copies them into the scene.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace plinthar {

class GameObject;
class Transform;

class Templates {
public:
    /// Loads every template file under assets/templates (all asset roots). A file
    /// that is damaged or invalid is reported once (file, object path, field) and
    /// left out; everything else still loads. Returns how many loaded.
    static int LoadAll();
    /// Adds templates from one more folder (mods, custom items): same rules.
    static int LoadFolder(const std::string& folder);
    /// Builds one template from JSON text; nullptr (and a logged message) on error.
    /// `source` names the file in messages.
    static GameObject* LoadFromText(const std::string& text, const std::string& source);
    /// Registers an object tree made by code as a template (takes ownership; the
    /// tree becomes inert). A template that is listed already stays listed once.
    static void Add(GameObject* root);
    static GameObject* Find(std::string_view name);
    /// The global template list, in load order.
    static const std::vector<GameObject*>& All();
    static void Clear();
    /// Takes one template out of the list and frees it (copies already placed stay).
    static void Remove(GameObject* root);
    /// Errors reported by the last loads ("file: path: field: problem").
    static const std::vector<std::string>& Errors();
    static void ClearErrors();

    /// Places a copy of the named template as the spawner does: named exactly
    /// after the template. nullptr if there is no such template.
    static GameObject* Spawn(std::string_view name, Vector3 position, float rotationDegrees = 0, Transform* parent = nullptr);
};

}  // namespace plinthar
