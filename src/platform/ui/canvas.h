#pragma once
// Canvas: the root of one retained widget tree drawn over the world. A canvas
// is shown and hidden as a whole with its object's active flag (or its enabled
// flag). Canvases are drawn in sortingOrder, then in creation order.
//
// Scale: a canvas with a reference size scales with the window. With fitInside
// (the default) the whole reference size always fits on screen and the spare
// room goes to the longer side; otherwise matchWidthOrHeight decides (0 follows
// the width, 1 the height, between blends them). The UI scale setting multiplies
// every canvas (touch-friendly sizes on small screens).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

template <class T> class TypeBuilder;

class Canvas final : public Component {
public:
    int sortingOrder = 0;
    float referenceWidth = 1280;     // 0: constant pixel size
    float referenceHeight = 720;
    bool fitInside = true;           // the reference size always fits on screen
    float matchWidthOrHeight = 0.5f; // 0 width .. 1 height, when not fitInside

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The canvas size in canvas units.
    Vector2 sizeUnits() const;
    /// True when shown: enabled and active in the hierarchy.
    bool visible() const { return isActiveAndEnabled(); }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void SetVisible(bool on);

    /// The screen (window or off-screen surface) size in pixels, as the UI uses it.
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 pixels);
    /// The UI scale setting (1 = as designed); values are kept within 0.5..3.
    static float UiScale();
    static void SetUiScale(float s);
    /// A scale that keeps touch targets about a finger wide: 1 on desktop-sized
    /// screens, more on small high-density screens (dpi 0 = unknown).
    static float SuggestedUiScale(Vector2 screenPixels, float dpi);

    void Awake() override;
    /// Every canvas that has woken and not been destroyed, in creation order
    /// (the hit test walks these instead of the whole scene).
    static std::vector<Canvas*> All();

    static void Describe(TypeBuilder<Canvas>& t);
};

}  // namespace plinthar
