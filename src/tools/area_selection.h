#pragma once
// AreaSelection: the selection tool's rectangle. A press on empty space held
// for half a second (without moving) clears the old selection and starts a
// rectangle; dragging stretches it, and every item whose position falls
// inside it joins Selecting::selectedObjects and turns green. The selection
// grows only, until the next one starts. It works while the selection tool is
// the current tool.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class PhysicalObject;
template <class T> class TypeBuilder;

class AreaSelection final : public Component {
public:
    static constexpr float kHoldSeconds = 0.5f;        // real seconds before the rectangle starts
    Color selectedColor{0.5f, 1, 0.5f, 1};              // tint of selected items
    Ref<GameObject> selectRect;                         // the on-screen rectangle (made when missing)

    /// Gives every selected item its own tint back and empties the selection.
    static void ClearSelection();
    /// Adds one item (once) and tints it.
    void Select(PhysicalObject& item);
    bool isSelecting() const { return isSelecting_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<AreaSelection>& t);

private:
    bool Working() const;
    void StartRectangle();
    void EndRectangle();
    void UpdateSelection();
    void MakeRectangle();

    bool isSelecting_ = false;
    bool holdRunning_ = false;
    float held_ = 0;           // real seconds the hold has lasted
    Vector2 startScreen_;      // the rectangle's fixed corner, screen pixels
    Vector2 lastPointer_;
};

}  // namespace plinthar
