#pragma once
// Small worlds for the sandbox tests: a few item templates made from JSON
// text, and a scene with the world records, the camera, the managers and the
// catalogue, as a world scene has them.
#include <string>
#include <vector>

#include "catalogue/inventory.h"
#include "catalogue/item.h"
#include "catalogue/spawner.h"
#include "core/world/global_vars.h"
#include "core/world/world_controller.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace plinthar::test {

/// The template named `name`, loaded from `json` the first time it is asked for.
inline GameObject* EnsureTemplate(const std::string& name, const std::string& json)
{
    if (GameObject* t = Templates::Find(name)) return t;
    return Templates::LoadFromText(json, name + ".json");
}

/// A 1 x 1 box of 1 kg with a physical object; "TestBall" is a 0.5 m ball; "TestFloor" a static slab 40 m wide.
inline void EnsureTestTemplates()
{
    EnsureTemplate("TestBox", R"({"name": "TestBox", "components": [
        {"type": "Rigidbody2D", "mass": 1}, {"type": "BoxCollider2D", "size": [1, 1]},
        {"type": "SpriteRenderer"}, {"type": "PhysicalObject"}]})");
    EnsureTemplate("TestBall", R"({"name": "TestBall", "scale": [0.5, 0.5, 1], "components": [
        {"type": "Rigidbody2D", "mass": 0.5}, {"type": "CircleCollider2D", "radius": 0.5},
        {"type": "SpriteRenderer"}, {"type": "PhysicalObject"}]})");
    EnsureTemplate("TestFloor", R"({"name": "TestFloor", "tag": "Ground", "components": [
        {"type": "BoxCollider2D", "size": [40, 1]}]})");
}

/// A catalogue record of a test template.
inline Item Record(const std::string& prefabName, category c = category::Props)
{
    Item it;
    it.itemCategory = c;
    it.prefabName = prefabName;
    it.itemName = prefabName;
    it.localizationTag = "item_" + prefabName;
    return it;
}

struct Sandbox {
    WorldController* world = nullptr;
    GlobalVars* vars = nullptr;
    Camera* camera = nullptr;
    Inventory* inventory = nullptr;
    Spawner* spawner = nullptr;
};

/// Builds the records, a camera (10 m high view centred on the origin), the
/// managers and, when `records` is given, the catalogue with its panel.
inline Sandbox MakeSandbox(WorldType type = WorldType::Ground, const std::vector<Item>* records = nullptr, int mode = 1)
{
    EnsureTestTemplates();
    Sandbox s;
    GameObject* world = GameObject::Create("World");
    s.world = world->AddComponent<WorldController>();
    s.world->worldType = type;
    s.vars = world->AddComponent<GlobalVars>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    s.camera = cam->AddComponent<Camera>();
    if (records) {
        GameObject* cat = GameObject::Create("Catalogue");
        cat->SetActive(false);  // fields first, then wake
        s.inventory = cat->AddComponent<Inventory>();
        s.inventory->catalogueFile = "";
        s.inventory->items = *records;
        s.spawner = cat->AddComponent<Spawner>();
        s.spawner->currentMode = mode;
        cat->SetActive(true);
    }
    return s;
}

}  // namespace plinthar::test
