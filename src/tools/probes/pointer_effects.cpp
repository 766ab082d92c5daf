/*
 * Answers pointer events on UI elements by switching an object, a text colour, a sound or the
 * world's drag permission. Effects that last while the pointer is over the element undo themselves
 * in the exit handler, while hiding and the sound react to entry alone. The `canWork` switches
 * live in the world state, so one value governs every element of that kind. A missing object, text
 * or clip makes the handler do nothing.
 */
#include "tools/probes/pointer_effects.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "core/world/game_hooks.h"

namespace plinthar {

void PointerActivate::OnPointerEnter(const PointerEventData&)
{
    if (canWork && _object) _object->SetActive(true);
}

void PointerActivate::OnPointerExit(const PointerEventData&)
{
    if (canWork && _object) _object->SetActive(false);
}

void PointerActivate::Describe(TypeBuilder<PointerActivate>& t)
{
    t.Field("_object", &PointerActivate::_object);
}

void PointerDeactivate::OnPointerEnter(const PointerEventData&)
{
    if (_object) _object->SetActive(false);
}

void PointerDeactivate::Describe(TypeBuilder<PointerDeactivate>& t)
{
    t.Field("_object", &PointerDeactivate::_object);
}

void PointerColorChange::OnPointerEnter(const PointerEventData&)
{
    if (auto* text = GetComponent<Text>()) text->color = newColor;
}

void PointerColorChange::OnPointerExit(const PointerEventData&)
{
    if (auto* text = GetComponent<Text>()) text->color = startColor;
}

void PointerColorChange::Describe(TypeBuilder<PointerColorChange>& t)
{
    t.Field("startColor", &PointerColorChange::startColor);
    t.Field("newColor", &PointerColorChange::newColor);
}

void PointerSound::Start()
{
    // A clip that is already set wins over the path. Loading at start means the first hover finds
    // the clip ready.
    if (!sound && !soundPath.empty()) sound = Resources::Load<AudioClip>(soundPath);
}

void PointerSound::OnPointerEnter(const PointerEventData&)
{
    if (!sound) return;
    // Heard as recorded, wherever the camera is.
    auto* source = GetComponent<AudioSource>();
    // An audio source already on the element is used with its own settings. Otherwise the first
    // hover adds one and later hovers find it again, so sources don't pile up.
    if (!source) {
        source = gameObject().AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 0;
    }
    source->PlayOneShot(sound);
}

void PointerSound::Describe(TypeBuilder<PointerSound>& t)
{
    t.Field("soundPath", &PointerSound::soundPath);
    t.Field("sound", &PointerSound::sound);
}

void PointerSelectBlock::OnPointerEnter(const PointerEventData&)
{
    // The flag belongs to the drag host, not to this element, so it holds for the whole world
    // until dragging is allowed again.
    if (canWork) DragHost::canDrag = false;
}

void PointerSelectBlock::OnPointerExit(const PointerEventData&)
{
    if (canWork) AllowDragging();
}

void PointerSelectBlock::Describe(TypeBuilder<PointerSelectBlock>&) {}

}  // namespace plinthar
