#pragma once
// The Ground world with its HUD, loaded headless, and a few ways to drive it
// as a player does: press a HUD button, press a key, step real time.
#include <gtest/gtest.h>

#include "catalogue/spawner.h"
#include "core/dialogs/dialogue_system.h"
#include "core/dialogs/hint_handler.h"
#include "core/hud/hud_canvas.h"
#include "core/dialogs/information_dialogue.h"
#include "core/dialogs/notification.h"
#include "core/hud/pause.h"
#include "core/hud/stats_controller.h"
#include "core/hud/time_manager.h"
#include "core/hud/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "support/player.h"
#include "support/test_world.h"
#include "tools/drag_tool.h"

namespace plinthar::test {

class HudScene : public ::testing::Test {
protected:
    HudScene()
    {
        Time::SetTimeScale(1);
        Canvas::SetScreenSize({1280, 720});
        world.world().LoadSceneNow("Ground");
        world.Frames(2);
        ui = UIManager::Instance.Get();
        time = TimeManager::Instance.Get();
        pause = Pause::Instance.Get();
        dialogue = DialogueSystem::controller.Get();
    }
    ~HudScene() override
    {
        Time::SetTimeScale(1);
        Canvas::SetScreenSize({0, 0});
    }

    GameObject* Find(const std::string& path) const { return FindByPath(path); }
    /// Clicks a HUD button by its object path.
    void Click(const std::string& path) { ClickButton(path); }
    void Key(const char* name) { PressKey(world, name); }
    bool Shown(const std::string& path) const { return test::Shown(path); }

    TestWorld world;
    UIManager* ui = nullptr;
    TimeManager* time = nullptr;
    Pause* pause = nullptr;
    DialogueSystem* dialogue = nullptr;
};

}  // namespace plinthar::test
