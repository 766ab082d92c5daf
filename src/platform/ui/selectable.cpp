#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"

namespace plinthar {

bool UiCall::Run() const
{
    GameObject* go = target.Get();
    if (!go || go->IsDestroying() || operation.empty()) return false;
    for (const auto& c : go->components()) {
        if (c->IsDestroying() || !c->type()) continue;
        if (!component.empty() && c->type()->name != component) continue;
        if (c->type()->FindOperation(operation)) return Registry::Invoke(c.get(), operation);
    }
    return false;
}

void UiCall::Describe(TypeBuilder<UiCall>& t)
{
    t.Field("target", &UiCall::target);
    t.Field("component", &UiCall::component);
    t.Field("operation", &UiCall::operation);
}

Graphic* Selectable::tintTarget() const
{
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

SelectionState Selectable::state() const
{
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
    if (on == isOn) { UpdateCheck(); return; }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable()) Flip();
}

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
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Operation("Flip", &Toggle::Flip);
}

}  // namespace plinthar
