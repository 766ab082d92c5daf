/*
 * Ties the HUD's component classes and one enum to the text names under which the type registry
 * knows them. A single function makes the calls in one pass; it creates no components and keeps no
 * state of its own.
 */
#include "core/hud/hud_types.h"

#include "core/dialogs/dialogue_system.h"
#include "core/hud/dont_destroy_manager.h"
#include "core/dialogs/hint_handler.h"
#include "core/hud/hud_canvas.h"
#include "core/hud/humanoid_controller.h"
#include "core/dialogs/information_dialogue.h"
#include "core/dialogs/notification.h"
#include "core/hud/pause.h"
#include "core/hud/stats_controller.h"
#include "core/hud/time_manager.h"
#include "core/hud/time_scaler.h"
#include "core/hud/ui_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

namespace plinthar {

void RegisterHudTypes()
{
    Registry::RegisterEnum<NotificationType>("NotificationType", {
        {"Warning", NotificationType::Warning}, {"Message", NotificationType::Message}});
    // Each string repeats the class name by hand and nothing ties the two together when compiling,
    // so renaming a class leaves its registered name as it was. Lookups by name go by the string,
    // not by the C++ name.
    Registry::Register<HudCanvas>("HudCanvas");
    Registry::Register<UIManager>("UIManager");
    Registry::Register<TimeManager>("TimeManager");
    Registry::Register<Pause>("Pause");
    Registry::Register<DontDestroyManager>("DontDestroyManager");
    Registry::Register<TimeScaler>("TimeScaler");
    Registry::Register<DialogueSystem>("DialogueSystem");
    Registry::Register<Notification>("Notification");
    Registry::Register<InformationDialogue>("InformationDialogue");
    Registry::Register<HintHandler>("HintHandler");
    Registry::Register<StatsController>("StatsController");
    Registry::Register<HumanoidController>("HumanoidController");
}

}  // namespace plinthar
