/*
 * Builds a small start menu in code: a camera, then a canvas whose panel holds a title, three
 * world buttons and a quit button. Registration only stores BuildMenu under the name "MainMenu",
 * which is the boot loader's default next scene; the objects are made when that scene is built. A
 * click on a world button loads its scene by name.
 */
#include "app/menu_placeholder.h"

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

void AddWorldButton(GameObject* panel, const char* name, const char* label, const char* scene, float y)
{
    GameObject* b = UiFactory::Button(panel, name, label, {0.5f, 1}, {0, y}, {320, 64});
    if (auto* button = b->GetComponent<Button>()) {
        // The handler runs after this function has returned, so it keeps its own copy of the name.
        std::string target = scene;
        button->onClick.AddListener([target] { SceneManager::LoadScene(target); });
    }
}

void BuildMenu()
{
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Bytes(150, 196, 226);

    GameObject* canvas = UiFactory::Canvas("Menu Canvas");
    GameObject* panel = UiFactory::Panel(canvas, "Menu", {0.5f, 0.5f}, {0, 0}, {440, 470});
    GameObject* title = UiFactory::Label(panel, "Title", "Plinthar", {0.5f, 1}, {0, -48}, {400, 60}, 44);
    if (auto* text = title->GetComponent<Text>()) {
        text->alignment = TextAnchor::MiddleCenter;
        text->bold = true;
    }
    // The world buttons are 80 apart and 64 high, which leaves gaps of 16.
    AddWorldButton(panel, "Ground", "Ground world", "Ground", -130);
    AddWorldButton(panel, "Sea", "Sea world", "Sea", -210);
    AddWorldButton(panel, "Space", "Space world", "Space", -290);
    GameObject* quit = UiFactory::Button(panel, "Quit", "Quit", {0.5f, 1}, {0, -390}, {320, 64});
    if (auto* button = quit->GetComponent<Button>()) button->onClick.AddListener([] { World::Get().RequestQuit(); });
}

}  // namespace

void RegisterMenuPlaceholder()
{
    SceneManager::RegisterBuilder("MainMenu", BuildMenu);
}

}  // namespace plinthar
