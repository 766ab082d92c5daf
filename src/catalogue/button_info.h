#pragma once
// ButtonInfo: on a pointer device, hovering a catalogue cell or a tool button
// shows the item- or tool-information box at the pointer.
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class ButtonInfo final : public Component {
public:
    std::string localizationTag;  // title and description key; "" = the plain texts below
    std::string itemName;
    std::string itemDescription;
    bool isTool = false;          // a tool button: the tool-information box

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<ButtonInfo>& t);

    /// Keeps a box's screen x between the screen width / 7 and the screen width / 1.15.
    static float ClampX(float x, float screenWidth);

private:
    bool shown_ = false;
};

}  // namespace plinthar
