/*
 * Loads a menu from JSON text, instantiates it and clicks its button, to show that a call bound
 * purely in data reaches a live component. The text becomes a template, Instantiate makes the menu
 * from it, and a pointer press and release on the Mute button then runs Flip on the Sound toggle.
 * The test does not use the UiTest fixture, so it sets up and resets the screen size itself.
 */
#include <gtest/gtest.h>

#include "platform/core/templates.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"

namespace plinthar::test {

// A menu written as a template: the button's click is bound in data to the toggle's Flip.
TEST(UiTemplates, AMenuBuiltFromDataClicksThroughItsBoundCalls)
{
    TestWorld world;
    Canvas::SetScreenSize({800, 600});
    UISystem::Current()->readInput = false;
    const char* json = R"({ "name": "UiTestMenu",
      "components": [ {"type": "RectTransform"}, {"type": "Canvas", "referenceWidth": 0, "referenceHeight": 0} ],
      "children": [
        { "name": "Sound", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [40, 40]},
            {"type": "Image"}, {"type": "Toggle", "isOn": true} ] },
        { "name": "Mute", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [100, 0], "sizeDelta": [80, 40]},
            {"type": "Image", "color": [1, 0.5, 0, 1], "sprite": "Sprites/ui/button", "imageType": "Sliced",
             "border": {"left": 16, "bottom": 16, "right": 16, "top": 16}},
            {"type": "Button", "onClick": {"calls": [{"target": {"path": "Sound"}, "operation": "Flip"}]}} ] }
      ] })";
    GameObject* t = Templates::LoadFromText(json, "menu.json");
    ASSERT_NE(t, nullptr) << (Templates::Errors().empty() ? "" : Templates::Errors().back());
    GameObject* menu = Instantiate(t);
    world.Frames(1);
    // The toggle is looked up in the instantiated menu, so the final check holds only if the bound
    // call acts on this copy and not on the template.
    auto* sound = menu->transform().Find("Sound")->gameObject().GetComponent<Toggle>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isOn);
    EXPECT_EQ(menu->transform().Find("Mute")->gameObject().GetComponent<Image>()->imageType, ImageType::Sliced);

    // The button covers x 100 to 180 and y 0 to 40, so this point hits it and misses the toggle,
    // which ends at x 40.
    UISystem::Current()->PointerDown(0, {140, 20});
    UISystem::Current()->PointerUp(0, {140, 20});
    EXPECT_FALSE(sound->isOn);
    Canvas::SetScreenSize({0, 0});
}

}  // namespace plinthar::test
