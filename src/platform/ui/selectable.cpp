/*
 * Keeps the pressed, hovered and interactable state of controls and shows it as a tint on a
 * graphic, and builds buttons and toggles on top of that. Pointer events change the flags and call
 * RefreshState, which derives one state and writes its colour. Clicks on a button end in onClick,
 * while clicks on a toggle go through SetIsOn, which also switches off the rest of its group.
 * UiCall is separate: it runs an operation on a target object, found by name through the type
 * registry.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"

namespace plinthar {

bool UiCall::Run() const
{
    GameObject* go = target.Get();
    if (!go || go->IsDestroying() || operation.empty()) return false;
    const TypeInfo* wanted = component.empty() ? nullptr : Registry::Find(component);
    // A component name that the registry does not know fails the call; it does not fall back to
    // searching all components.
    if (!component.empty() && !wanted) return false;
    for (const auto& c : go->components()) {
        if (c->IsDestroying() || !c->type()) continue;
        if (wanted && !c->type()->IsA(wanted)) continue;
        // The first live component that offers the operation takes the call, and its result is
        // final even if later components offer the operation too.
        if (c->type()->FindOperation(operation)) return Registry::Invoke(c.get(), operation);
    }
    return false;
}

void UiCall::Describe(TypeBuilder<UiCall>& t)
{
    t.Field("target", &UiCall::target);
    t.TypeNameField("component", &UiCall::component);
    t.OperationNameField("operation", &UiCall::operation);
}

Graphic* Selectable::tintTarget() const
{
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

SelectionState Selectable::state() const
{
    // The order is the priority: a control that is both hovered and pressed shows Pressed, and one
    // that is not interactable shows Disabled whatever the pointer does.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState()
{
    Graphic* g = tintTarget();
    if (!g) return;
    switch (state()) {
    case SelectionState::Normal: g->stateTint = normalColor; break;
    case SelectionState::Highlighted: g->stateTint = highlightedColor; break;
    case SelectionState::Pressed: g->stateTint = pressedColor; break;
    case SelectionState::Disabled: g->stateTint = disabledColor; break;
    }
}

void Selectable::OnPointerDown(const PointerEventData& e)
{
    if (e.button != PointerButton::Left) return;
    pressed_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    pressed_ = false;
    RefreshState();
}

void Selectable::Describe(TypeBuilder<Selectable>& t)
{
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("highlightedColor", &Selectable::highlightedColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
}

void Button::Press()
{
    // Pointer clicks come through here as well, so this one check covers both clicks and calls
    // from code.
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& t)
{
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Operation("Press", &Button::Press);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    isOn = on;
    UpdateCheck();
}

void Toggle::SetIsOn(bool on)
{
    // Setting the same value raises no event but still brings the check mark in line with isOn.
    if (on == isOn) { UpdateCheck(); return; }
    // isOn is set before the others are switched off, so their listeners already see this toggle
    // as on.
    SetIsOnWithoutNotify(on);
    if (on)
        if (ToggleGroup* g = group.Get())
            for (Toggle* other : g->toggles())
                if (other != this && other->isOn) other->SetIsOn(false);
    onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable()) return;
    ToggleGroup* g = group.Get();
    // Only the click is refused here; SetIsOn(false) and Flip from code can still leave a group
    // with nothing on.
    if (isOn && g && !g->allowSwitchOff) return;
    Flip();
}

std::vector<Toggle*> ToggleGroup::toggles() const
{
    std::vector<Toggle*> out;
    // Membership is held by the toggles alone, so each call searches them all afresh; keep the
    // result when using it repeatedly.
    for (Toggle* t : FindObjectsOfType<Toggle>(true))
        if (t->group.Get() == this) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::activeToggle() const
{
    for (Toggle* t : toggles())
        if (t->isOn) return t;
    return nullptr;
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& t) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void Toggle::Start()
{
    Selectable::Start();
    UpdateCheck();
}

void Toggle::UpdateCheck()
{
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::Describe(TypeBuilder<Toggle>& t)
{
    t.Base<Selectable>();
    t.Field("isOn", &Toggle::isOn);
    t.Field("graphic", &Toggle::graphic);
    t.Field("group", &Toggle::group);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Operation("Flip", &Toggle::Flip);
}

}  // namespace plinthar
