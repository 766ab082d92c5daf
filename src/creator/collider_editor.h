#pragma once
// The collider editor of the item creator: four-cornered polygons with a handle
// on each corner, circles with a move and a radius handle, and boxes with a move
// handle and width and height handles. Each shape is a small world object under
// the item's preview object; the list panel has one entry per shape with a
// delete button. The item creator reads the shapes when it tests or saves.
#include <string>
#include <vector>

#include "core/world/published.h"
#include "creator/item_file.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class BoxCollider2D;
class GameObject;
class CircleCollider2D;
class Collider2D;
class LineRenderer;
class PolygonCollider2D;
class Text;
class Toggle;
class Transform;

enum class ColliderType : int32_t { Polygon = 0, Box = 1, Circle = 2 };

/// The outline of a circle or box shape, and where its handles sit.
class DrawCollider final : public Component {
public:
    bool box = false;
    bool circle = true;
    Vector2 offset;            // the shape's place relative to where it was made
    float ThetaScale = 0.01f;  // fraction of a turn between outline points
    float radius = 3;
    Ref<LineRenderer> LineDrawer;
    Ref<BoxCollider2D> boxCol;
    std::vector<Ref<Transform>> points;  // the shape's handles

    void SetBoxPoints();
    void SetCirclePoints();
    void Update() override;
    static void Describe(TypeBuilder<DrawCollider>& t);
};

/// A polygon shape: its four corner handles shape the collider and the outline.
class ColliderEditor final : public Component {
public:
    Ref<PolygonCollider2D> polygonCollider;
    std::vector<Ref<Transform>> buttons;  // the corner handles, in corner order
    Ref<LineRenderer> lr;
    void Update() override;
    static void Describe(TypeBuilder<ColliderEditor>& t);
};

/// A handle that is dragged with the pointer: a polygon corner (moves), a
/// circle's centre (moves the circle) or its rim (sets the radius).
class PointMoving final : public Component {
public:
    bool move = true;                   // false: the handle sets the circle's radius
    Ref<CircleCollider2D> circle;
    Ref<DrawCollider> drawCircle;
    std::vector<Ref<Transform>> xPoints;  // handles hidden while this one is dragged
    std::vector<bool> movePoints;         // per handle: put it on the mirrored place on release
    float distance = 0;
    Vector3 startPos;
    Vector3 standartPos;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void Update() override;
    void Start() override;
    /// One drag step with the pointer at world point w (the script and tests drive it too).
    void DragTo(Vector2 w);
    static void Describe(TypeBuilder<PointMoving>& t);

private:
    bool held_ = false;
};

/// A handle of a box shape: moves it, or stretches its width or height.
class BoxEditor final : public Component {
public:
    Ref<BoxCollider2D> box;
    Ref<DrawCollider> drawCollider;
    bool move = false;
    bool yAxis = false;
    int multiplier = 1;
    std::vector<Ref<Transform>> points;
    std::vector<bool> movePoints;
    Vector3 startPos;
    Vector2 standartPos;

    void OnMouseDown() override;
    void OnMouseUp() override;
    void Update() override;
    void Start() override;
    void DragTo(Vector2 w);
    static void Describe(TypeBuilder<BoxEditor>& t);

private:
    bool held_ = false;
};

/// One entry of the shape list.
class ColliderCell final : public Component {
public:
    Ref<Text> colliderName;
    ColliderType colliderType = ColliderType::Polygon;
    Ref<GameObject> colliderObject;
    void SetCollider(const std::string& name, GameObject* shape);
    void DeleteCollider();
    static void Describe(TypeBuilder<ColliderCell>& t);
};

class ColliderManager final : public Component {
public:
    static inline Published<ColliderManager> Instance;
    static inline bool collidersActive = true;
    Ref<Transform> currentObject;       // the item's preview object
    Ref<Transform> colliderContent;     // the list panel's content
    Ref<Toggle> collisionGeneration;    // the creator's tracing toggle
    std::vector<Ref<Collider2D>> polygonColliders, boxColliders, circleColliders;

    void AddPolygon();
    void AddCircle();
    void AddBox();
    /// The shape objects made last by AddPolygon / AddCircle / AddBox.
    GameObject* lastShape() const;
    void ClearColliders();
    void ClearLists();
    void CollidersActive(bool value);
    void ContentActive(bool value);
    void CollidersActive(bool value, float seconds);
    void ContentActive(bool value, float seconds);
    void ShowColliders() { CollidersActive(true); }
    void HideColliders() { CollidersActive(false); }
    /// The drawn shapes as the item file stores them.
    CollidersData Collect() const;
    /// Drops a shape from its list (its list entry is deleted).
    void Forget(Collider2D* collider);

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<ColliderManager>& t);

private:
    GameObject* NewShape(const std::string& name);
    GameObject* NewHandle(GameObject& shape, const std::string& name, Vector2 local, Color color);
    void AddEntry(const std::string& name, GameObject* shape);
    Ref<GameObject> last_;
};

}  // namespace plinthar
