/*
 * Small behaviours for menus and scenes: button scaling, staged reveals, a text field paired with
 * a slider, random looks and the background music. The components work independently of one
 * another. Button movements start from the rest size recorded in OnEnable, and each new one
 * cancels the tween before it, so the latest call wins. The music player is shared through one
 * file-level reference, which Start claims and OnDestroy or ResetRun releases.
 */
#include "frontend/ui_animation.h"

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/parse.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"

namespace plinthar {

// ---- UIButtonsAnimation ----------------------------------------------------------------------------

void UIButtonsAnimation::To(Vector3 target, float seconds, EaseType ease, float after)
{
    // Cancelling first keeps two scale tweens from pulling the same object in different
    // directions.
    Tween::Cancel(gameObject());
    // Real time lets buttons react while the game is paused.
    TweenHandle h = Tween::Scale(gameObject(), target, seconds).SetRealTime();
    if (after > 0) h.SetDelay(after);
    // Curve is not a formula of its own but a request to use this component's curve field.
    if (ease == EaseType::Curve) h.SetCurve(curve);
    else h.SetEase(ease);
}

void UIButtonsAnimation::OnEnable()
{
    // Enabled again in the middle of its own tween, the scale on screen is not its rest size.
    if (!Tween::IsTweening(gameObject())) {
        // A button left at zero by a shrink would otherwise record zero as its rest size and never
        // grow back. So (0, 0, 0) is recorded as (1, 1, 1), while a scale with only one zero axis
        // is kept.
        const Vector3 s = transform().localScale();
        normalScale_ = (s.x == 0 && s.y == 0) ? Vector3{1, 1, 1} : s;
    }
    // This has to follow the recording above, because StartScale sets the visible scale to zero.
    if (startAnimation == startAnimationType::scale) StartScale();
}

void UIButtonsAnimation::StartScale()
{
    transform().SetLocalScale({0, 0, normalScale_.z});
    To(normalScale_, startDuration, startEaseType, startDelay);
}

void UIButtonsAnimation::Hover()
{
    // The growth is a fixed 0.1, not a percentage: 1 becomes 1.1 and 0.5 becomes 0.6. It is added
    // to the rest size, so repeated hovers do not add up.
    To({normalScale_.x + 0.1f, normalScale_.y + 0.1f, transform().localScale().z}, duration, easeType);
}

// A release goes to the hover size; only Idle returns to the rest size.
void UIButtonsAnimation::Up() { Hover(); }

void UIButtonsAnimation::Idle()
{
    To({normalScale_.x, normalScale_.y, transform().localScale().z}, duration, easeType);
}

void UIButtonsAnimation::Down()
{
    // Both axes take the x scale: a pressed button is square to its rest size.
    To({normalScale_.x, normalScale_.x, transform().localScale().z}, 0.5f, EaseType::OutElastic);
}

void UIButtonsAnimation::ShrinkOnce() { To({0, 0, 0}, duration, easeType, delay); }

void UIButtonsAnimation::ShrinkPingPong()
{
    // Repeats the steps of To, which has no way to ask for ping-pong. Another animation call on
    // this component ends the loop by cancelling it.
    Tween::Cancel(gameObject());
    TweenHandle h = Tween::Scale(gameObject(), {0, 0, 0}, duration).SetRealTime().SetPingPong(-1);
    if (delay > 0) h.SetDelay(delay);
    if (easeType == EaseType::Curve) h.SetCurve(curve);
    else h.SetEase(easeType);
}

// Uses a fixed second and no delay, whatever the component's own duration and delay say.
void UIButtonsAnimation::ShrinkClick() { To({0, 0, 0}, 1, EaseType::OutQuint); }

void UIButtonsAnimation::Describe(TypeBuilder<UIButtonsAnimation>& t)
{
    t.Field("duration", &UIButtonsAnimation::duration);
    t.Field("delay", &UIButtonsAnimation::delay);
    t.Field("easeType", &UIButtonsAnimation::easeType);
    t.Field("curve", &UIButtonsAnimation::curve);
    t.Field("startAnimation", &UIButtonsAnimation::startAnimation);
    t.Field("startDuration", &UIButtonsAnimation::startDuration);
    t.Field("startDelay", &UIButtonsAnimation::startDelay);
    t.Field("followsPointer", &UIButtonsAnimation::followsPointer);
    t.Field("startEaseType", &UIButtonsAnimation::startEaseType);
    t.Operation("StartScale", &UIButtonsAnimation::StartScale);
    t.Operation("Hover", &UIButtonsAnimation::Hover);
    t.Operation("Up", &UIButtonsAnimation::Up);
    t.Operation("Idle", &UIButtonsAnimation::Idle);
    t.Operation("Down", &UIButtonsAnimation::Down);
    t.Operation("ShrinkOnce", &UIButtonsAnimation::ShrinkOnce);
    t.Operation("ShrinkPingPong", &UIButtonsAnimation::ShrinkPingPong);
    t.Operation("ShrinkClick", &UIButtonsAnimation::ShrinkClick);
}

// ---- BtnAnim ---------------------------------------------------------------------------------------

void BtnAnim::OnEnable()
{
    // Hiding the entries and resetting the count makes every enabling play the reveal from the
    // first entry.
    for (const Ref<GameObject>& b : Btn)
        if (b) b->SetActive(false);
    elapsed_ = 0;
    shown_ = 0;
    running_ = true;
}

void BtnAnim::OnDisable()
{
    for (const Ref<GameObject>& b : Btn)
        if (b) b->SetActive(false);
    running_ = false;
}

void BtnAnim::Update()
{
    if (!running_) return;
    elapsed_ += Time::unscaledDeltaTime();  // also while the game is paused
    // Entry k shows (k + 1) x timeSet seconds after the row was enabled.
    while (shown_ < Btn.size() && elapsed_ + 1e-4f >= float(shown_ + 1) * timeSet) {
        // Several entries can fall due in one long frame: with timeSet 0.1 and 0.25 seconds
        // elapsed, entries 0 and 1 show and entry 2 waits. An empty entry shows nothing but still
        // uses up its turn.
        if (GameObject* b = Btn[shown_].Get()) b->SetActive(true);
        ++shown_;
    }
    if (shown_ >= Btn.size()) running_ = false;
}

void BtnAnim::Describe(TypeBuilder<BtnAnim>& t)
{
    t.Field("timeSet", &BtnAnim::timeSet);
    t.Field("Btn", &BtnAnim::Btn);
}

// ---- SliderInputField ------------------------------------------------------------------------------

void SliderInputField::Change(Slider* target)
{
    InputField* f = txt.Get();
    if (!f || !target) return;
    // Text that does not parse as an integer leaves the slider where it is.
    if (const std::optional<int> v = ParseInt(f->text)) target->SetValue(float(*v));
}

void SliderInputField::ChangeSelf(Slider* source)
{
    InputField* f = txt.Get();
    if (!f || !source) return;
    // The value is rounded to the nearest whole number, so 2.6 shows as 3. Writing without
    // notification keeps the field from answering the slider's change with an event of its own.
    f->SetTextWithoutNotify(std::to_string(int(std::lround(source->value))));
}

void SliderInputField::Start()
{
    // An unassigned field falls back to the one on this object; without a slider or a field
    // nothing is connected.
    if (!txt) txt = GetComponent<InputField>();
    Slider* s = slider.Get();
    InputField* f = txt.Get();
    if (!s || !f) return;
    Ref<SliderInputField> self = this;
    Ref<Slider> sl = s;
    f->onEndEdit.AddListener([self, sl](const std::string&) {
        if (self) self->Change(sl.Get());
    });
    s->onValueChanged.AddListener([self, sl](float) {
        if (self) self->ChangeSelf(sl.Get());
    });
    // Shows the slider's starting value, which no change event has announced yet.
    ChangeSelf(s);
}

void SliderInputField::Describe(TypeBuilder<SliderInputField>& t)
{
    t.Field("txt", &SliderInputField::txt);
    t.Field("slider", &SliderInputField::slider);
}

// ---- DynamicPosition, RandomRotate, RandomSprite, UiButtonsAudio -----------------------------------

void DynamicPosition::ChangePosition()
{
    // The position is copied once, so the object does not follow the target if that moves later.
    if (objectTransform && newPositionTransform) objectTransform->SetPosition(newPositionTransform->position());
}

void DynamicPosition::BackPosition()
{
    if (objectTransform && oldPositionTransform) objectTransform->SetPosition(oldPositionTransform->position());
}

void DynamicPosition::Describe(TypeBuilder<DynamicPosition>& t)
{
    t.Field("newPositionTransform", &DynamicPosition::newPositionTransform);
    t.Field("oldPositionTransform", &DynamicPosition::oldPositionTransform);
    t.Field("objectTransform", &DynamicPosition::objectTransform);
    t.Operation("ChangePosition", &DynamicPosition::ChangePosition);
    t.Operation("BackPosition", &DynamicPosition::BackPosition);
}

// The random angle is added to the rotation the object already has, not put in its place.
void RandomRotate::Start() { transform().SetLocalRotation(transform().localRotation() + float(Random::Range(0, 359))); }

void RandomSprite::Awake()
{
    // An empty list must stop here, as there would be no valid index to draw.
    if (!work || sprites.empty()) return;
    // One index picks both the sprite and its companion object. The companion list may be shorter:
    // with three sprites and two objects, index 2 changes only the sprite.
    const size_t k = size_t(Random::RangeExclusive(0, int(sprites.size())));
    if (SpriteRenderer* r = _renderer.Get()) r->sprite = sprites[k];
    if (k < secondaryObject.size())
        if (GameObject* o = secondaryObject[k].Get()) o->SetActive(true);
}

void RandomSprite::Describe(TypeBuilder<RandomSprite>& t)
{
    t.Field("_renderer", &RandomSprite::_renderer);
    t.Field("sprites", &RandomSprite::sprites);
    t.Field("secondaryObject", &RandomSprite::secondaryObject);
    t.Field("work", &RandomSprite::work);
}

void UiButtonsAudio::Awake()
{
    // An assigned button is kept; otherwise this object is used, provided it carries a Button.
    if (!button && GetComponent<Button>()) button = &gameObject();
}

void UiButtonsAudio::Describe(TypeBuilder<UiButtonsAudio>& t)
{
    t.Field("clickSoundPath", &UiButtonsAudio::clickSoundPath);
    t.Field("button", &UiButtonsAudio::button);
}

// ---- BackgroundMusic -------------------------------------------------------------------------------

namespace {
// Held outside the component so that a newly started player can see whether another one has
// already claimed the role.
Ref<GameObject> g_player;  // the run's music player
}

bool BackgroundMusic::played() { return static_cast<bool>(g_player); }

// Only forgets the player; the object itself is not destroyed.
void BackgroundMusic::ResetRun() { g_player.Reset(); }

void BackgroundMusic::Start()
{
    // This test must precede the claim below, or a duplicate would replace the running player. The
    // duplicate's OnDestroy leaves the reference alone because it belongs to another object.
    if (g_player && g_player.Get() != &gameObject()) {
        Destroy(&gameObject());  // one player for the whole run
        return;
    }
    DontDestroyOnLoad(&gameObject());
    g_player = &gameObject();
    if (!aud) aud = GetComponent<AudioSource>();
    if (!aud) {
        AudioSource* s = gameObject().AddComponent<AudioSource>();
        s->clip = Resources::Load<AudioClip>(kClip);
        s->loop = true;
        // Playback is started by hand at the end of Start, after the stored volume has been
        // applied.
        s->playOnAwake = false;
        if (auto mixer = AudioMixer::Main()) s->outputAudioMixerGroup = mixer->FindGroup("Music");
        aud = s;
    }
    // Sets the volume before the first sound, not a frame later.
    Update();
    if (aud && aud->clip) aud->Play();
}

void BackgroundMusic::Update()
{
    // Reading the preference each frame lets a change in the settings be heard without any message
    // to this object.
    if (aud && PlayerPrefs::HasKey("MusicVolume")) aud->volume = PlayerPrefs::GetFloat("MusicVolume");
}

void BackgroundMusic::OnDestroy()
{
    if (g_player.Get() == &gameObject()) g_player.Reset();
}

void BackgroundMusic::Describe(TypeBuilder<BackgroundMusic>& t) { t.Field("aud", &BackgroundMusic::aud); }

void EnsureBackgroundMusic()
{
    // The reference is set only when the player's Start runs. If a second call comes before that,
    // it creates another player, which removes itself in its own Start.
    if (BackgroundMusic::played()) return;
    GameObject::Create("Background Music")->AddComponent<BackgroundMusic>();
}

void AnimateButtons(GameObject& root)
{
    // Buttons that already have an animation keep their settings, so calling this again on the
    // same root adds nothing twice.
    for (Button* b : root.GetComponentsInChildren<Button>(true))
        if (!b->GetComponent<UIButtonsAnimation>()) {
            auto* a = b->gameObject().AddComponent<UIButtonsAnimation>();
            a->duration = 0.2f;
        }
}

}  // namespace plinthar
