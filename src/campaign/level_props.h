#pragma once
// Fixed props authored into the scenes (not catalogue items) that the player
// taps: a television whose screen switches on and off, a room whose hidden
// contents are revealed, and the space ship's gravity button and gun button
// with its guns, whose shots push loose bodies away. A prop reacts on the frame
// the pointer is pressed when the shared pointer probe hits its own object.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace plinthar {

class Collider2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;
template <class T> class TypeBuilder;

/// True on the frame the pointer is pressed on `go` itself.
bool TappedThisFrame(const GameObject& go);

class BTV_TV final : public Component {
public:
    std::string cursorPointer;        // not used
    Ref<SpriteRenderer> blackScreen;  // the black screen (its child "BlackScreen" when unset)
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<BTV_TV>& t);
};

struct RoomObject {
    Ref<SpriteRenderer> objectRenderer;
    std::shared_ptr<Sprite> newSprite;
    bool isChangingSprite = false;
    bool newActiveState = true;
    static void Describe(TypeBuilder<RoomObject>& t);
};

struct RoomCollider {
    Ref<Collider2D> roomCollider;
    bool newActiveState = false;
    static void Describe(TypeBuilder<RoomCollider>& t);
};

class SecretRoom final : public Component {
public:
    std::vector<RoomObject> roomObjects;
    std::vector<RoomCollider> roomColliders;
    bool opened = false;
    void OpenRoom();
    static void Describe(TypeBuilder<SecretRoom>& t);
};

class GravityButton_SpaceShip final : public Component {
public:
    Ref<GameObject> gravityTrigger;  // the ship's gravity zone
    std::string cursorPointer;       // not used
    void Update() override;
    static void Describe(TypeBuilder<GravityButton_SpaceShip>& t);
};

class GunSpaceShip final : public Component {
public:
    std::vector<Ref<Transform>> muzzles;
    Ref<GameObject> bulletPrefab;  // template
    void Shoot();
    static void Describe(TypeBuilder<GunSpaceShip>& t);
};

class GunButtonSpaceShip final : public Component {
public:
    static constexpr float kBetweenGuns = 0.5f;  // game seconds
    std::vector<Ref<GunSpaceShip>> guns;
    std::string cursorPointer;  // not used
    void Update() override;
    /// Fires every gun in order, one each half second.
    void Salvo();
    static void Describe(TypeBuilder<GunButtonSpaceShip>& t);

private:
    Routine Fire();
};

class BulletSpaceShip final : public Component {
public:
    static constexpr float kLifeSeconds = 10;
    static constexpr const char* kGunName = "Gun_Space_Ship";
    float speed = 40;
    Ref<Rigidbody2D> rb;
    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    static void Describe(TypeBuilder<BulletSpaceShip>& t);
};

/// A marker object; nothing reports for it.
class StrangeStar final : public Component {
public:
    static void Describe(TypeBuilder<StrangeStar>& t) { (void)t; }
};

void RegisterLevelPropTypes();

}  // namespace plinthar
