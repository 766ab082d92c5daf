#pragma once
// Controls the player presses: the shared selectable base (interactable flag and
// state colours), buttons and toggles.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

class Graphic;
class RectTransform;
template <class T> class TypeBuilder;

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;         // false: drawn dimmed, ignores the pointer (still blocks the hit test)
    Ref<Graphic> targetGraphic;       // tinted by state; none = the first graphic on this object
    Color normalColor = Color::white();
    Color highlightedColor = Color::Bytes(232, 236, 241);
    Color pressedColor = Color::Bytes(200, 206, 214);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);

    void SetInteractable(bool on) { interactable = on; RefreshState(); }
    /// Interactable, enabled and active.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    SelectionState state() const;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }

    void OnPointerEnter(const PointerEventData&) override { hovered_ = true; RefreshState(); }
    void OnPointerExit(const PointerEventData&) override { hovered_ = false; RefreshState(); }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnEnable() override { RefreshState(); }
    void OnDisable() override { hovered_ = pressed_ = false; RefreshState(); }
    void Start() override { RefreshState(); }

    /// Re-applies the state colour to the target graphic.
    void RefreshState();
    Graphic* tintTarget() const;

    static void Describe(TypeBuilder<Selectable>& t);

protected:
    bool hovered_ = false;
    bool pressed_ = false;
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;  // runs on a click (press and release on the button) while interactable

    void OnPointerClick(const PointerEventData&) override { Press(); }
    /// Clicks the button from code (does nothing while not interactable).
    void Press();

    static void Describe(TypeBuilder<Button>& t);
};

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool isOn = false;
    Ref<Graphic> graphic;          // the check mark, shown while on
    Ref<ToggleGroup> group;        // at most one toggle of a group is on
    UiEvent<bool> onValueChanged;  // on every change of isOn

    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData&) override;
    void Flip() { SetIsOn(!isOn); }
    void Start() override;

    static void Describe(TypeBuilder<Toggle>& t);

private:
    void UpdateCheck();
};

/// Radio buttons: turning one toggle of the group on turns the others off.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;  // false: clicking the toggle that is on keeps it on
    /// The toggles that name this group, in creation order.
    std::vector<Toggle*> toggles() const;
    Toggle* activeToggle() const;
    static void Describe(TypeBuilder<ToggleGroup>& t);
};

}  // namespace plinthar
