#pragma once
// Pin: joins the items that lie under it. A default pin is an axle (the items
// turn freely about it), a fixed pin welds them. On its first frames the pin
// looks for items in a small circle around it, chains them with joints (first
// to second, second to third, ...), stops them colliding with each other and
// rides on the last one. A pin over a single item holds it to the background.
// When the physics engine breaks a joint the pin removes itself with a sound;
// it also lets go when any of its items is gone or when it is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace plinthar {

class AudioClip;
class Collider2D;
class Joint2D;
class Sprite;
template <class T> class TypeBuilder;

class Pin final : public Component {
public:
    std::string pinType = "default";  // "default" (hinge) or "fixed" (weld)
    float pinRadius = 0.12f;          // radius of the circle searched for items
    float breakForce = 10000;         // break force of the pin's joints
    bool saveLoaded = false;          // made by a load or a paste: keeps the pinType given to it
    bool con = false;                 // the pin has connected
    std::vector<Ref<Joint2D>> joints;  // the joints this pin made
    Ref<Transform> connectedObject;   // the item the pin rides on
    std::shared_ptr<Sprite> defaultPin, fixedPin;
    std::string soundPath = "Sounds/Pin_brake";

    /// Removes the pin's joints and gives the pinned items their collisions back;
    /// with `sound` the breaking sound plays at the pin. The object stays.
    void destroy(bool sound);
    /// Removes a pin whose joint was broken or whose item is gone.
    void destroyCheck();
    /// The items the pin joins (their objects), in the order found.
    std::vector<GameObject*> PinnedItems() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Pin>& t);

private:
    void Connect();
    void ShowKind();
    std::vector<Ref<Collider2D>> col_;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> disabledCollision_;
    std::shared_ptr<AudioClip> breakSound_;
    bool released_ = false;
};

/// Lets the redo keys bring back a pin the undo key took off: same place, same kind.
void InstallPinRedo();

}  // namespace plinthar
