#pragma once
// Ropes. The rope tool ties two items together: press on one item, drag to
// another and let go; a stiff spring joins the two points pressed and a rope
// line hangs between them, sagging a little in the middle. A rope let go over
// nothing is dropped; a rope whose item is gone or whose spring broke goes too.
#include <vector>

#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/joint2d.h"

namespace plinthar {

template <class T> class TypeBuilder;

class Rope final : public Component {
public:
    static constexpr float kFrequency = 500;     // Hz: stiff enough to hang a crate from
    static constexpr int kPoints = 9;            // points of the drawn line
    std::vector<Ref<GameObject>> bodies;         // the start item, then the end item
    Vector3 zeroPos, onePos;                     // the line's two ends as last drawn (world)
    Vector2 startAnchor, endAnchor;              // the tied points in each item's own space
    float stretching = 0.5f;                     // how far the middle sags
    Ref<SpringJoint2D> joint;                    // the spring, once tied

    /// Sets the free end while the rope is being drawn.
    void SetDrawnEnd(Vector3 world);
    /// Ties the rope's start item to `end` at the world point `at`; false when it cannot.
    bool Tie(GameObject& end, Vector2 at);
    bool tied() const { return bool(joint); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Rope>& t);

private:
    void Draw(Vector3 a, Vector3 b);
    bool wasTied_ = false;
};

class RopeTool final : public Component {
public:
    static inline Published<RopeTool> instance;
    Ref<GameObject> rope;            // the rope template (one is made when missing)
    Vector2 startPos, currentPos, endPos;  // press, current and release pointer, screen pixels
    Ref<GameObject> connectedObj;    // the item the rope starts at
    Ref<Rope> drawing;               // the rope being drawn

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    static void Describe(TypeBuilder<RopeTool>& t);

private:
    void Cancel();
};

/// Lets the redo keys tie a rope the undo key took off again, while both its items are there.
void InstallRopeRedo();

}  // namespace plinthar
