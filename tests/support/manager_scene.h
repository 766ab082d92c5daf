#pragma once
// The tools scene with the in-game manager and the tool modes, an input
// dialogue made of a real input field and apply button, and stand-ins for the
// device components the menu reaches by type name (used only when the real
// device is not part of the build).
#include <memory>
#include <string>

#include "catalogue/spawner.h"
#include "core/world/context_menu_hooks.h"
#include "core/dialogs/dialogue_system.h"
#include "core/menu/manager.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "platform/core/type_registry.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "support/tool_scene.h"
#include "tools/tools_modes.h"

namespace plinthar::test {

/// Counts activations.
class TestActivate final : public Component {
public:
    int calls = 0;
    void CallActivate() { ++calls; }
    static void Describe(TypeBuilder<TestActivate>& t)
    {
        t.Field("calls", &TestActivate::calls);
        t.Operation("CallActivate", &TestActivate::CallActivate);
    }
};

/// A value container: one whole number.
class TestValueContainer final : public Component {
public:
    int value = 5;
    static void Describe(TypeBuilder<TestValueContainer>& t) { t.Field("value", &TestValueContainer::value); }
};

inline void EnsureDeviceStandIns()
{
    if (!Registry::Find("Activate")) Registry::Register<TestActivate>("Activate");
    if (!Registry::Find("ValueContainerBehaviour")) Registry::Register<TestValueContainer>("ValueContainerBehaviour");
}

/// The input dialogue with its window, field and apply button, in the top left
/// corner away from the items the tests press.
inline DialogueSystem* MakeDialogue(GameObject* canvas)
{
    GameObject* go = GameObject::Create("HUD Manager");
    auto* d = go->AddComponent<DialogueSystem>();
    GameObject* window = UiFactory::Panel(canvas, "Dialogue", {0, 1}, {200, -80}, {320, 140});
    d->dialogueObject = window;
    d->inputField = UiFactory::InputField(window, "Input", "", {0.5f, 1}, {0, -30}, {300, 48})->GetComponent<InputField>();
    d->applyButton = UiFactory::Button(window, "Apply", "Apply", {0.5f, 0}, {0, 30}, {200, 48})->GetComponent<Button>();
    window->SetActive(false);
    return d;
}

class ManagerScene : public ToolScene {
protected:
    ManagerScene()
    {
        EnsureDeviceStandIns();
        Selecting::selectedObjects->clear();
        DialogueSystem::isDialogueActive = false;
        dialogue = MakeDialogue(canvasObject);
        GameObject* go = GameObject::Create("Game Manager");
        manager = go->AddComponent<Manager>();
        tools = go->AddComponent<Tools>();
        Box("Ground", {0, -1}, {40, 1}, 0);
        Input::InjectPointerMoveWorld({4, 4});  // off the corner button
        world.Frames(2);
        DragTool::canDrag = true;   // the start pointer sat on the button
    }
    ~ManagerScene() override
    {
        Selecting::selectedObjects->clear();
        Manager::OpenPermissions();
    }

    /// Presses an item twice within the double-press time: the menu opens for it.
    void DoublePress(Vector2 at)
    {
        Press(at);
        Release();
        Press(at);
        Release();
    }
    void ClickApply() { dialogue->applyButton->onClick.Invoke(); }

    Manager* manager = nullptr;
    Tools* tools = nullptr;
    DialogueSystem* dialogue = nullptr;
    bool DialogueOpen() const { return dialogue->dialogueObject->activeSelf(); }
    /// The prompt the dialogue shows (its placeholder's key).
    std::string Prompt() const
    {
        auto* t = dynamic_cast<Text*>(dialogue->inputField->placeholder.Get());
        return t ? t->localizationKey : std::string();
    }
};

}  // namespace plinthar::test
