#pragma once
// Sliders (a value in a range, optionally whole numbers) and scrollbars (a
// value 0..1 with a handle whose length shows the visible fraction).
#include "platform/ui/selectable.h"

namespace plinthar {

class RectTransform;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;      // the value snaps to whole numbers
    float value = 0;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    UiEvent<float> onValueChanged;  // on every change of the value

    /// Clamps (and rounds with wholeNumbers) and notifies when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    /// Changing the range keeps the value inside it (and notifies if that moves it).
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override { OnDrag(e); }
    void OnDrag(const PointerEventData& e) override;
    void Start() override;
    void UpdateVisuals();

    static void Describe(TypeBuilder<Slider>& t);

private:
    float Constrain(float v) const;
    void FromPointer(Vector2 screen);
};

class Scrollbar final : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    float value = 0;                // 0..1
    float size = 0.2f;              // 0..1: handle length as a fraction of the track
    int numberOfSteps = 0;          // 0 or 1: continuous
    SliderDirection direction = SliderDirection::BottomToTop;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetSize(float s);

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void Start() override;
    void UpdateVisuals();

    static void Describe(TypeBuilder<Scrollbar>& t);

private:
    float Constrain(float v) const;
    float grabOffset_ = 0;  // where along the handle the press landed, as a track fraction
};

}  // namespace plinthar
