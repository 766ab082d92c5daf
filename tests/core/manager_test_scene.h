#pragma once
// The tools scene with the in-game manager and the tool modes, an input
// dialogue made of a real input field and apply button, and stand-ins for the
// device components the menu reaches by type name (used only when the real
// device is not part of the build).
#include <memory>
#include <string>

#include "catalogue/spawner.h"
#include "core/context_menu_hooks.h"
#include "core/manager.h"
#include "core/physical_object.h"
#include "core/selecting.h"
#include "platform/core/type_registry.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "tools/tool_scene.h"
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

/// The input dialogue: a real field and apply button; it remembers what it was asked.
class TestDialogue final : public DialogueHost {
public:
    explicit TestDialogue(GameObject* canvas)
    {
        // In the top left corner, away from the items the tests press.
        field = UiFactory::InputField(canvas, "Dialogue Input", "", {0, 1}, {200, -40}, {300, 48});
        apply = UiFactory::Button(canvas, "Dialogue Apply", "Apply", {0, 1}, {200, -100}, {200, 48});
        inputField = field->GetComponent<InputField>();
        applyButton = apply->GetComponent<Button>();
        s = this;
    }
    ~TestDialogue() override
    {
        if (s == this) s = nullptr;
        isDialogueActive = false;
    }
    void CallDialogueWindow(const std::string& k, const std::string& t, int maxValue) override
    {
        key = k;
        type = t;
        limit = maxValue;
        open = true;
        inputField->SetTextWithoutNotify("");
        inputField->characterLimit = maxValue;
        inputField->contentType = t == "value" ? ContentType::IntegerNumber : ContentType::Standard;
    }
    void CloseDialogue() override
    {
        open = false;
        ++closes;
        isDialogueActive = false;
        Manager::OpenPermissions();
        applyButton->onClick.RemoveAllListeners();
    }
    GameObject* field = nullptr;
    GameObject* apply = nullptr;
    std::string key, type;
    int limit = 0;
    bool open = false;
    int closes = 0;
};

class ManagerScene : public ToolScene {
protected:
    ManagerScene()
    {
        EnsureDeviceStandIns();
        Selecting::selectedObjects.clear();
        DialogueHost::isDialogueActive = false;
        GameObject* go = GameObject::Create("Game Manager");
        manager = go->AddComponent<Manager>();
        tools = go->AddComponent<Tools>();
        dialogue = std::make_unique<TestDialogue>(canvasObject);
        Box("Ground", {0, -1}, {40, 1}, 0);
        Input::InjectPointerMoveWorld({4, 4});  // off the corner button
        world.Frames(2);
        DragTool::canDrag = true;   // the start pointer sat on the button
    }
    ~ManagerScene() override
    {
        Selecting::selectedObjects.clear();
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
    void Click(GameObject* buttonObject)
    {
        ASSERT_NE(buttonObject, nullptr);
        buttonObject->GetComponent<Button>()->onClick.Invoke();
    }

    Manager* manager = nullptr;
    Tools* tools = nullptr;
    std::unique_ptr<TestDialogue> dialogue;
};

}  // namespace plinthar::test
