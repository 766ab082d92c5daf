/*
 * Keeps a tree of transforms whose local pose is the stored truth and whose world pose is a cache.
 * Setters write local values and call MarkDirty, which stamps the change, lists the transform for
 * the physics if it is watched, and flags everything below as stale. World getters go through
 * UpdateWorld, which refreshes the ancestors first. Code that writes a local value without
 * MarkDirty leaves the cached pose, the stamp and the physics list behind.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/physics_moved.h"
#include "platform/core/world_impl.h"

namespace plinthar {

namespace {
// Rotation runs backwards under a parent mirrored on exactly one axis: scale (-2, 1) gives -1,
// while (-1, -1) is a half turn and gives 1.
float ParentSign(const Transform* p)
{
    if (!p) return 1.f;
    Vector3 s = p->lossyScale();
    return (s.x < 0) != (s.y < 0) ? -1.f : 1.f;
}

// Watched transforms changed since the physics last caught up, each once (physicsListed_).
// The list is never freed: transforms leave it from destructors that may run at exit.
std::vector<Transform*>& MovedList()
{
    static auto* list = new std::vector<Transform*>;
    return *list;
}
uint64_t movedSince = 0;  // Transform::ChangeCount() when the list was last cleared
}  // namespace

namespace detail {
struct PhysicsMovedList {
    static void Add(Transform& t)
    {
        if (t.physicsListed_) return;
        t.physicsListed_ = true;
        MovedList().push_back(&t);
    }
    static void Clear()
    {
        // Flags go down before the list is emptied; a flag left up would keep Add from listing
        // that transform again.
        for (Transform* t : MovedList()) t->physicsListed_ = false;
        MovedList().clear();
        movedSince = Transform::ChangeCount();
    }
    // Sets a pose without leaving a new entry in the moved list. The entry is withdrawn only if
    // this very call added it; one listed earlier stands for a change the physics has yet to catch
    // up with.
    static void SetPose(Transform& t, Vector3 position, float degrees)
    {
        const bool listed = t.physicsListed_;
        t.SetPositionAndRotation(position, degrees);
        // A body or static collider below may be behind now: the move stays listed.
        if (listed || !t.physicsListed_ || t.watchedChildren_ > 0) return;
        auto& list = MovedList();
        if (!list.empty() && list.back() == &t) {
            list.pop_back();
            t.physicsListed_ = false;
        }
    }
};

const std::vector<Transform*>& PhysicsMoved() { return MovedList(); }
void ClearPhysicsMoved() { PhysicsMovedList::Clear(); }
void SetPoseForPhysics(Transform& t, Vector3 position, float degrees) { PhysicsMovedList::SetPose(t, position, degrees); }

void ForgetPhysicsMoved(const Transform* t)
{
    auto& list = MovedList();
    if (list.empty()) return;
    // Compares addresses only, without reading t, which may be in its destructor.
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
}
}  // namespace detail

void Transform::MarkDirty()
{
    // Stamp and list come before the early return: a transform that is already dirty has still
    // changed again.
    changeStamp_ = ++changeCount_;
    if (physicsWatched_) {
        ++physicsChangeCount_;
        detail::PhysicsMovedList::Add(*this);
    }
    // A clean transform always has a clean parent (UpdateWorld cleans the
    // parent first), so below a dirty one everything is dirty already. Bodies
    // are moved twice a frame (the step and the interpolation): the second
    // time costs nothing for their pictures and parts.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkSubtreeDirty();
}

void Transform::WatchForPhysics()
{
    // Stops at the first watched ancestor, because everything above a watched transform is watched
    // too. With a body under an arm under a cart, all three become watched, and arm and cart count
    // one watched child each; a second body under the arm raises the arm to two and stops there.
    for (Transform* t = this; t && !t->physicsWatched_; t = t->parent_) {
        t->physicsWatched_ = true;
        if (t->parent_) ++t->parent_->watchedChildren_;
        // Changed since the last catch-up while nobody watched: the list must hold it too.
        if (t->changeStamp_ > movedSince) detail::PhysicsMovedList::Add(*t);
    }
}

// Descendants get no stamp of their own; changeStamp() finds the change by climbing to the
// ancestors.
void Transform::MarkSubtreeDirty()
{
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkSubtreeDirty();
}

uint64_t Transform::changeStamp() const
{
    // Stamps come from one counter, so the newest of the chain tells whether
    // this transform or any ancestor changed.
    uint64_t s = changeStamp_;
    for (const Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->changeStamp_);
    return s;
}

void Transform::UpdateWorld() const
{
    if (!dirty_) return;
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localEuler_.z;
        lossyScale_ = localScale_;
    } else {
        parent_->UpdateWorld();
        worldPosition_ = parent_->TransformPoint(localPosition_);
        // Example: a parent at 30 degrees with scale (-1, 1) and a local angle of 10 give 30 - 10
        // = 20.
        worldRotation_ = parent_->worldRotation_ + ParentSign(parent_) * localEuler_.z;
        lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
    }
    float r = worldRotation_ * Mathf::Deg2Rad;
    sin_ = std::sin(r);
    cos_ = std::cos(r);
    dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalEulerAngles(Vector3 e) { localEuler_ = e; MarkDirty(); }
void Transform::SetLocalRotation(float d) { localEuler_.z = d; MarkDirty(); }
void Transform::SetLocalScale(Vector3 s) { localScale_ = s; MarkDirty(); }

Vector3 Transform::position() const { UpdateWorld(); return worldPosition_; }
float Transform::rotation() const { UpdateWorld(); return worldRotation_; }
Vector3 Transform::lossyScale() const { UpdateWorld(); return lossyScale_; }
Vector3 Transform::eulerAngles() const
{
    // Only z is combined with the ancestors; x and y are the local values.
    UpdateWorld();
    return {localEuler_.x, localEuler_.y, worldRotation_};
}
bool Transform::IsMirrored() const
{
    Vector3 s = lossyScale();
    return (s.x < 0) != (s.y < 0);
}

void Transform::SetPosition(Vector3 p)
{
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(float degrees)
{
    // Undoes the sum in UpdateWorld: under a parent at 30 with scale (-1, 1), a world angle of 20
    // gives -(20 - 30) = 10.
    localEuler_.z = parent_ ? ParentSign(parent_) * (degrees - parent_->rotation()) : degrees;
    MarkDirty();
}

void Transform::SetEulerAngles(Vector3 e)
{
    localEuler_.x = e.x;
    localEuler_.y = e.y;
    SetRotation(e.z);
}

void Transform::SetPositionAndRotation(Vector3 p, float degrees)
{
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localEuler_.z = ParentSign(parent_) * (degrees - parent_->rotation());
    } else {
        localPosition_ = p;
        localEuler_.z = degrees;
    }
    MarkDirty();
}

Vector2 Transform::right() const { UpdateWorld(); return {cos_, sin_}; }
Vector2 Transform::up() const { UpdateWorld(); return {-sin_, cos_}; }

// Scales first, then rotates: (1, 0) under scale (2, 1) and 90 degrees becomes (0, 2). z passes
// through unscaled.
Vector3 Transform::TransformVector(Vector3 v) const
{
    UpdateWorld();
    float x = v.x * lossyScale_.x, y = v.y * lossyScale_.y;
    return {x * cos_ - y * sin_, x * sin_ + y * cos_, v.z};
}

Vector3 Transform::InverseTransformVector(Vector3 v) const
{
    UpdateWorld();
    float x = v.x * cos_ + v.y * sin_, y = -v.x * sin_ + v.y * cos_;
    // A scale of 0 cannot be undone, so that axis gives 0 instead of dividing by it.
    return {lossyScale_.x != 0 ? x / lossyScale_.x : 0, lossyScale_.y != 0 ? y / lossyScale_.y : 0, v.z};
}

Vector3 Transform::TransformPoint(Vector3 p) const
{
    UpdateWorld();
    Vector3 v = TransformVector(p);
    return {worldPosition_.x + v.x, worldPosition_.y + v.y, worldPosition_.z + p.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const
{
    UpdateWorld();
    Vector3 d{p.x - worldPosition_.x, p.y - worldPosition_.y, p.z - worldPosition_.z};
    return InverseTransformVector(d);
}

Vector3 Transform::TransformDirection(Vector3 v) const
{
    UpdateWorld();
    // Takes only the sign of the scale: mirroring flips the direction, but size does not stretch
    // it.
    float x = v.x * Mathf::Sign(lossyScale_.x), y = v.y * Mathf::Sign(lossyScale_.y);
    return {x * cos_ - y * sin_, x * sin_ + y * cos_, v.z};
}

Vector3 Transform::InverseTransformDirection(Vector3 v) const
{
    UpdateWorld();
    float x = v.x * cos_ + v.y * sin_, y = -v.x * sin_ + v.y * cos_;
    return {x * Mathf::Sign(lossyScale_.x), y * Mathf::Sign(lossyScale_.y), v.z};
}

void Transform::WorldMatrix(float out[6]) const
{
    UpdateWorld();
    // Two columns and an offset: x' = out[0]*x + out[2]*y + out[4], y' = out[1]*x + out[3]*y +
    // out[5].
    out[0] = cos_ * lossyScale_.x;
    out[1] = sin_ * lossyScale_.x;
    out[2] = -sin_ * lossyScale_.y;
    out[3] = cos_ * lossyScale_.y;
    out[4] = worldPosition_.x;
    out[5] = worldPosition_.y;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // never make a loop
    GameObject& go = gameObject();
    // Read while the old parent is still attached, since the world pose depends on it. These calls
    // also leave the transform clean, which lets MarkDirty below reach the children.
    Vector3 wp = position();
    float wr = rotation();
    Vector3 ws = lossyScale();

    World::Impl* implPtr = World::Exists() ? &CurrentImpl() : nullptr;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        if (physicsWatched_) --parent_->watchedChildren_;
    } else if (implPtr && go.scene_ && !go.IsTemplate()) {
        auto& roots = implPtr->RootsOf(go.scene_);
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    parent_ = newParent;
    // A body's new ancestors place it from now on.
    if (physicsWatched_ && parent_) {
        parent_->WatchForPhysics();
        // WatchForPhysics started at the parent, so it did not count this link.
        ++parent_->watchedChildren_;
    }
    if (parent_) {
        parent_->children_.push_back(this);
        if (implPtr && go.scene_ != parent_->gameObject().scene_ && !go.IsTemplate())
            implPtr->MoveToScene(go, parent_->gameObject().scene_);
    } else if (implPtr && go.scene_ && !go.IsTemplate()) {
        implPtr->RootsOf(go.scene_).push_back(this);
    }

    // Otherwise the local values stay, and the object takes the same offset from its new parent.
    if (worldPositionStays) {
        if (parent_) {
            Vector3 ps = parent_->lossyScale();
            // Divides the parent's scale out: world 3 under a parent of 2 needs local 1.5. Under a
            // zero scale no local value would do, so the world value is kept.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
            localPosition_ = parent_->InverseTransformPoint(wp);
            localEuler_.z = ParentSign(parent_) * (wr - parent_->rotation());
        } else {
            localScale_ = ws;
            localPosition_ = wp;
            localEuler_.z = wr;
        }
    }
    // Needed in both cases: the cached world pose still comes from the old parent.
    MarkDirty();

    // Activity follows the new parent.
    bool parentActive = !parent_ || parent_->gameObject().activeInHierarchy();
    if (implPtr && !go.IsTemplate()) implPtr->SetHierarchyActive(go, parentActive);
    else go.activeInHierarchy_ = parentActive && go.activeSelf_;
}

int Transform::GetSiblingIndex() const
{
    const std::vector<Transform*>* sib = nullptr;
    if (parent_) sib = &parent_->children_;
    else if (World::Exists() && gameObject().scene_) sib = &CurrentImpl().RootsOf(gameObject().scene_);
    if (!sib) return 0;
    auto it = std::find(sib->begin(), sib->end(), this);
    return it == sib->end() ? 0 : int(it - sib->begin());
}

void Transform::SetSiblingIndex(int index)
{
    std::vector<Transform*>* sib = nullptr;
    if (parent_) sib = &parent_->children_;
    else if (World::Exists() && gameObject().scene_) sib = &CurrentImpl().RootsOf(gameObject().scene_);
    if (!sib) return;
    sib->erase(std::remove(sib->begin(), sib->end(), this), sib->end());
    // Clamped after removal, so the size is the last place: in A, B, C moving A to 1 gives B, A,
    // C, and 2 or more puts it last.
    index = std::clamp(index, 0, int(sib->size()));
    sib->insert(sib->begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Without the test npos + 1 would wrap to 0 and keep the whole path, so the last part
        // would be looked up again below the child just found.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty and "." parts are skipped, so "a//./b" means "a/b" and an empty path yields this
        // transform.
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

std::string Transform::GetPath() const
{
    // The result starts with the root's name, which Find on the root does not expect: for b under
    // root a this gives "a/b", while a.Find takes "b".
    std::string p = gameObject().name;
    for (const Transform* t = parent_; t; t = t->parent_) p = t->gameObject().name + "/" + p;
    return p;
}

}  // namespace plinthar
