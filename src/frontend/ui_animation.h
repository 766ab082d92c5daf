#pragma once
// Small components of the interface's motion: buttons that grow under the
// pointer and bounce when pressed, panels that scale in, rows of buttons that
// appear one after another, a slider bound to a number field, a position
// switch, random turns and pictures, and the run-wide background music.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/tween.h"

namespace plinthar {

class AudioSource;
class InputField;
class Slider;
class Sprite;
class SpriteRenderer;
class Transform;
template <class T> class TypeBuilder;

enum class startAnimationType { none = 0, scale = 1 };

class UIButtonsAnimation final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    float duration = 0.5f;
    float delay = 0;
    EaseType easeType = EaseType::OutBack;
    EaseCurve curve = EaseCurve::Linear();
    startAnimationType startAnimation = startAnimationType::none;
    float startDuration = 0.5f;
    float startDelay = 0;
    EaseType startEaseType = EaseType::OutBack;
    bool followsPointer = true;  // grows under the pointer and bounces when pressed; a panel that only scales in does not

    Vector3 normalScale() const { return normalScale_; }

    void StartScale();
    void Hover();
    void Up();
    void Idle();
    void Down();
    void ShrinkOnce();
    void ShrinkPingPong();
    void ShrinkClick();

    void OnEnable() override;
    void OnPointerEnter(const PointerEventData&) override { if (followsPointer) Hover(); }
    void OnPointerExit(const PointerEventData&) override { if (followsPointer) Idle(); }
    void OnPointerDown(const PointerEventData&) override { if (followsPointer) Down(); }
    void OnPointerUp(const PointerEventData&) override { if (followsPointer) Up(); }
    static void Describe(TypeBuilder<UIButtonsAnimation>& t);

private:
    void To(Vector3 target, float seconds, EaseType ease, float after = 0);
    Vector3 normalScale_{1, 1, 1};
};

/// Shows its entries one after another when enabled (real time), hides them all when disabled.
class BtnAnim final : public Component {
public:
    float timeSet = 0.05f;
    std::vector<Ref<GameObject>> Btn;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(TypeBuilder<BtnAnim>& t);

private:
    float elapsed_ = 0;
    size_t shown_ = 0;
    bool running_ = false;
};

/// A number field beside a slider: each follows the other.
class SliderInputField final : public Component {
public:
    Ref<InputField> txt;
    Ref<Slider> slider;

    /// The field's text, when a whole number, becomes the slider's value.
    void Change(Slider* target);
    /// The slider's value, rounded, becomes the field's text.
    void ChangeSelf(Slider* source);
    void Start() override;
    static void Describe(TypeBuilder<SliderInputField>& t);
};

class DynamicPosition final : public Component {
public:
    Ref<Transform> newPositionTransform, oldPositionTransform, objectTransform;
    void ChangePosition();
    void BackPosition();
    static void Describe(TypeBuilder<DynamicPosition>& t);
};

class RandomRotate final : public Component {
public:
    void Start() override;
    static void Describe(TypeBuilder<RandomRotate>&) {}
};

class RandomSprite final : public Component {
public:
    Ref<SpriteRenderer> _renderer;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<Ref<GameObject>> secondaryObject;  // parallel to sprites; entries may be empty
    bool work = true;
    void Awake() override;
    static void Describe(TypeBuilder<RandomSprite>& t);
};

/// Remembers the button it sits on (its click sound is the button's).
class UiButtonsAudio final : public Component {
public:
    std::string clickSoundPath = "Sounds/MouseClick";
    Ref<GameObject> button;
    void Awake() override;
    static void Describe(TypeBuilder<UiButtonsAudio>& t);
};

/// The one music player of the run: kept across scenes, at the stored music volume.
class BackgroundMusic final : public Component {
public:
    static constexpr const char* kClip = "Sounds/Music/MenuTheme";
    static bool played();
    /// Forgets the run's player (a new test world starts a new run).
    static void ResetRun();
    Ref<AudioSource> aud;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<BackgroundMusic>& t);
};

/// Adds the run's music player when there is none yet.
void EnsureBackgroundMusic();
/// Gives every button under `root` the grow-and-bounce animation.
void AnimateButtons(GameObject& root);

}  // namespace plinthar
