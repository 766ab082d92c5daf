#pragma once
// Hover effects on UI elements: show or hide an object, recolour a label,
// play a sound, and a block that stops dragging while the pointer is over a
// panel.
#include <memory>
#include <string>

#include "core/world/world_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class AudioClip;
template <class T> class TypeBuilder;

/// Shows `_object` while the pointer is over this element.
class PointerActivate final : public Component {
public:
    static inline WorldField<&WorldState::pointerActivateCanWork> canWork;
    Ref<GameObject> _object;

    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    static void Describe(TypeBuilder<PointerActivate>& t);
};

/// Hides `_object` when the pointer comes over this element.
class PointerDeactivate final : public Component {
public:
    Ref<GameObject> _object;

    void OnPointerEnter(const PointerEventData&) override;
    static void Describe(TypeBuilder<PointerDeactivate>& t);
};

/// Recolours this element's text while the pointer is over it.
class PointerColorChange final : public Component {
public:
    Color startColor = Color::white();
    Color newColor = Color::white();

    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    static void Describe(TypeBuilder<PointerColorChange>& t);
};

/// Plays a short sound when the pointer comes over this element.
class PointerSound final : public Component {
public:
    std::string soundPath = "Sounds/ButtonHover";
    std::shared_ptr<AudioClip> sound;

    void Start() override;
    void OnPointerEnter(const PointerEventData&) override;
    static void Describe(TypeBuilder<PointerSound>& t);
};

/// No drag starts while the pointer is over this element.
class PointerSelectBlock final : public Component {
public:
    static inline WorldField<&WorldState::pointerSelectBlockCanWork> canWork;

    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    static void Describe(TypeBuilder<PointerSelectBlock>& t);
};

}  // namespace plinthar
