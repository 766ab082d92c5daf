/*
 * Switches the time scale between normal, slow and stopped, on two hotkeys or through ChangeTime
 * and SlowTime, which are registered as operations. Normal speed comes back through ResumeTime,
 * while isPaused and slowMo record the other two states, at most one of them set. Each switch sets
 * the scale before it calls UpdateText, which reads the scale back for the label.
 */
#include "core/hud/time_manager.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"
#include "core/hud/ui_manager.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "tools/drag_tool.h"

namespace plinthar {

void TimeManager::Awake()
{
    Instance.Publish(this);
    // Taken before a switch can change the image, because resuming puts this icon back.
    if (timeImage) resumedSprite = timeImage->sprite;
    ResumeTime();
}

void TimeManager::OnDestroy()
{
    Instance.Withdraw(this);
}

void TimeManager::Update()
{
    // The desktop keys of the time bar; they wait while a window is open or a field has the keyboard.
    if (!UIManager::useTools || (UISystem::Current() && UISystem::Current()->selected())) return;
    if (Input::GetKeyDown(kPauseKey)) ChangeTime();
    else if (Input::GetKeyDown(kSlowKey)) SlowTime();
}

void TimeManager::EndDrags()
{
    if (DragTool::dragTool) {
        DragTool::dragTool->EndDrag();
        DragTool::dragTool->EndPauseDrag();
    }
}

void TimeManager::ResumeTime()
{
    Time::SetTimeScale(1);
    EndDrags();
    isPaused = false;
    if (timeImage) timeImage->sprite = resumedSprite;
    UpdateText();
}

void TimeManager::ChangeTime()
{
    if (isPaused) {
        ResumeTime();
    } else {
        Time::SetTimeScale(0);
        EndDrags();
        if (timeImage && !pausedSprite.empty()) timeImage->sprite = pausedSprite;
        isPaused = true;
        UpdateText();
    }
    // Pausing out of slow motion drops it, so the next ChangeTime goes to full speed.
    slowMo = false;
}

void TimeManager::SlowTime()
{
    if (slowMo) {
        ResumeTime();
        // ResumeTime leaves slowMo as it was, so it is cleared here.
        slowMo = false;
    } else {
        Time::SetTimeScale(_slowMo);
        isPaused = false;
        if (timeImage) timeImage->sprite = resumedSprite;
        slowMo = true;
        UpdateText();
    }
}

void TimeManager::UpdateText()
{
    // Rounds rather than truncates, so a product just under a whole percent is not shown one
    // lower.
    if (timePercent) timePercent->SetText(std::to_string(int(std::lround(Time::timeScale() * 100))) + "%");
}

void TimeManager::Describe(TypeBuilder<TimeManager>& t)
{
    t.Field("timePercent", &TimeManager::timePercent);
    t.Field("_slowMo", &TimeManager::_slowMo);
    t.Field("pausedSprite", &TimeManager::pausedSprite);
    t.Field("timeImage", &TimeManager::timeImage);
    t.Operation("ChangeTime", &TimeManager::ChangeTime);
    t.Operation("SlowTime", &TimeManager::SlowTime);
}

}  // namespace plinthar
