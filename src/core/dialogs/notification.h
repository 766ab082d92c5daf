#pragma once
// The short notification line: a message shown for 2 s of real time.
#include <cstdint>
#include <string>

#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class Text;
template <class T> class TypeBuilder;

enum class NotificationType : int32_t { Warning = 0, Message = 1 };  // red / white text

class Notification final : public Component {
public:
    static inline Published<Notification> controller;

    static constexpr float kShowSeconds = 2;  // real seconds a notification stays

    Ref<Text> notificationText;

    /// Shows `text` (a localisation key or plain text), hiding it 2 s later. Every
    /// call starts its own timer, so an earlier timer may hide a later message early.
    void CallNotification(const std::string& text, NotificationType type);

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Notification>& t);

private:
    Routine HideLater();
};

}  // namespace plinthar
