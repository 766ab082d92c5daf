/*
 * Shows one line of text in a colour chosen by its type and hides it through a timed routine. A
 * call without a text object does nothing and starts no timer.
 */
#include "core/dialogs/notification.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"

namespace plinthar {

void Notification::Awake()
{
    controller.Publish(this);
    // The line stays hidden until the first notification.
    if (notificationText) notificationText->gameObject().SetActive(false);
}

void Notification::OnDestroy()
{
    controller.Withdraw(this);
}

void Notification::CallNotification(const std::string& text, NotificationType type)
{
    if (!notificationText) return;
    // Set on every call because the same text object is reused and would otherwise keep the red of
    // an earlier warning.
    notificationText->color = type == NotificationType::Warning ? Color::Bytes(226, 60, 52) : Color::white();
    notificationText->SetKey(text);
    notificationText->gameObject().SetActive(true);
    StartRoutine(HideLater());
}

Routine Notification::HideLater()
{
    // On the clock, not game time: a message shown while time is paused must still go.
    co_await WaitForSecondsRealtime(kShowSeconds);
    if (notificationText) notificationText->gameObject().SetActive(false);
}

void Notification::Describe(TypeBuilder<Notification>& t)
{
    t.Field("notificationText", &Notification::notificationText);
}

}  // namespace plinthar
