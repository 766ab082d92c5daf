/*
 * Feeds input to the world first and then runs frames, so a pointer or key helper returns with the
 * frame that sees its change already done. The pointer button stays down between calls, so a drag
 * is a press, some moves and a release in that order. Lookups search the scene afresh at each call
 * and give null when nothing matches. The button click goes straight to the button, with no
 * pointer and no frame.
 */
#include "support/player.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace plinthar::test {

void PressAt(TestWorld& world, Vector2 at)
{
    Input::InjectPointerMoveWorld(at);
    Input::InjectPointerButton(0, true);
    world.Frames(1);
}

void MoveTo(TestWorld& world, Vector2 at, int frames)
{
    Input::InjectPointerMoveWorld(at);
    world.Frames(frames);
}

void Release(TestWorld& world)
{
    Input::InjectPointerButton(0, false);
    world.Frames(1);
}

void Tap(TestWorld& world, Vector2 at)
{
    PressAt(world, at);
    Release(world);
}

void PressScreen(TestWorld& world, Vector2 px)
{
    Input::InjectPointerMove(px);
    Input::InjectPointerButton(0, true);
    world.Frames(1);
}

void MoveScreen(TestWorld& world, Vector2 px, int frames)
{
    Input::InjectPointerMove(px);
    world.Frames(frames);
}

void PressKey(TestWorld& world, const char* name)
{
    Input::InjectKey(name, true);
    world.Frames(1);
    // The frame before this lets the world see the key down; without it both changes would come
    // before the same step.
    Input::InjectKey(name, false);
    world.Frames(1);
}

GameObject* FindByPath(const std::string& path)
{
    size_t slash = path.find('/');
    // "HUD/Panel/Ok" gives the root "HUD" and leaves "Panel/Ok" for the child search; with no
    // slash the whole path is the root name.
    std::string rootName = path.substr(0, slash);
    GameObject* root = nullptr;
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (!root && c->gameObject().name == rootName) root = &c->gameObject();
    if (!root) root = GameObject::Find(rootName);
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

void ClickButton(const std::string& path)
{
    GameObject* go = FindByPath(path);
    // A failed assertion leaves only this helper, so the calling test runs on with nothing
    // pressed.
    ASSERT_NE(go, nullptr) << path;
    Button* b = go->GetComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Press();
}

bool Shown(const std::string& path)
{
    GameObject* go = FindByPath(path);
    return go && go->activeInHierarchy();
}

GameObject* FindNamed(const std::string& name)
{
    for (GameObject* go : detail::AllSceneObjects())
        if (go->name == name && !go->IsDestroying()) return go;
    return nullptr;
}

std::vector<GameObject*> Named(const std::string& name)
{
    std::vector<GameObject*> out;
    for (GameObject* go : detail::AllSceneObjects())
        if (go->name == name && !go->IsDestroying()) out.push_back(go);
    return out;
}

int CountNamed(const std::string& name) { return int(Named(name).size()); }

int CountNamedUnder(const GameObject& parent, const std::string& name)
{
    int n = 0;
    // Direct children only; a match deeper down is not counted.
    for (Transform* c : parent.transform().children())
        if (c->gameObject().name == name && !c->gameObject().IsDestroying()) ++n;
    return n;
}

GameObject* UiBox(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size, bool image)
{
    GameObject* go = GameObject::Create(name, &parent.transform());
    auto& rt = EnsureRect(*go);
    // With anchors and pivot at the parent's lower-left corner, the position is the box's own
    // corner and the size delta its full size: {0, 0} with {200, 100} is centred on {100, 50}.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    if (image) go->AddComponent<Image>();
    return go;
}

GameObject* BodyBox(const std::string& name, Vector2 pos, Vector2 size, float mass)
{
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider2D>()->size = size;
    if (mass > 0) go->AddComponent<Rigidbody2D>()->mass = mass;
    return go;
}

}  // namespace plinthar::test
