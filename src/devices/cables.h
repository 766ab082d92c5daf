#pragma once
// Cables join a point on one item to a point on another. The player draws them
// with the cable tool (press on an item, drag, release on another). Four kinds:
// a fixed cable welds the two items, a signal cable carries activations from
// its first end to its second, a data cable carries a number or a text, a
// blood cable lets a blood bag push blood into, or draw it from, a living
// thing. Every cable is a two-point line that follows its ends, goes with
// either end's item, and is cut with the wire remover.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace plinthar {

class Camera;
class FixedJoint2D;
class LineRenderer;
class LivingBehaviour;
class Transform;
class BloodBagBehaviour;
class Tools;
template <class T> class TypeBuilder;

enum class CableType : int32_t { Fixed = 0, Signal = 1, Data = 2, Blood = 3 };

/// The usual triangle wave between 0 and `length`.
inline float PingPong(float t, float length)
{
    if (length <= 0) return 0;
    float m = std::fmod(std::fabs(t), 2 * length);
    return length - std::fabs(m - length);
}

/// What every cable kind shares: the line, the two ends and the cut handle.
class CableEnds : public Component {
public:
    Ref<LineRenderer> lr;
    int startLayer = 0;         // kept for data
    Ref<Transform> first;       // end 1: where the drag started
    Ref<Transform> second;      // end 2: where it was released
    bool check = false;         // the second end has existed
    Ref<GameObject> deleterPrefab;
    Ref<GameObject> deleter;

    /// Creates end `index` (0 first, 1 second) on `target` at the line's point of that index.
    Transform* AttachEnd(int index, Transform& target);
    /// Both ends exist and sit on an item.
    bool Connected() const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The cable whose cut handle or line this is, or nullptr.
    static CableEnds* Of(GameObject& go);

protected:
    template <class T> static void DescribeEnds(TypeBuilder<T>& t);
    /// The first frame both ends exist; false discards the cable.
    virtual bool OnConnected() { return true; }
    /// Every frame once connected.
    virtual void Step() {}
    virtual void OnCableDestroyed() {}
    virtual const char* EndTag() const { return "Untagged"; }
    void MakeDeleter();
    bool madeDeleter_ = false;
};

class FixedCable final : public CableEnds {
public:
    Color activateColor = Color::white();
    Ref<FixedJoint2D> joint;
    Ref<Component> meshCollider;  // kept for data
    bool isCharged = false;       // kept for data
    void Awake() override;
    static void Describe(TypeBuilder<FixedCable>& t);

protected:
    bool OnConnected() override;
    void OnCableDestroyed() override;
};

class SignalCableBehaviour final : public CableEnds {
public:
    Color activateColor = Color::white();
    bool isCharged = false;  // kept for data
    bool connected = false;

    SignalCableBehaviour();
    ~SignalCableBehaviour() override;
    void Awake() override;
    static constexpr double kFlashSeconds = 0.2;
    /// Colours the line for a signal and restores it 0.2 s (game time) later.
    void Flash(Color start, Color end);
    void RestoreColor();
    /// Every signal cable in the world, oldest first.
    static const std::vector<SignalCableBehaviour*>& All();
    static void Describe(TypeBuilder<SignalCableBehaviour>& t);

protected:
    bool OnConnected() override { connected = true; return true; }
    void Step() override;

private:
    double restoreAt_ = 0;  // game time of the pending colour restore; 0 = none
};

class DataCableBehaviour final : public CableEnds {
public:
    bool connected = false;
    int intData = 0;
    float floatData = 0;
    std::string stringData;
    bool checkInt = false, checkFloat = false, checkString = false;
    static void Describe(TypeBuilder<DataCableBehaviour>& t);

protected:
    bool OnConnected() override { connected = true; return true; }
    void Step() override;
    void OnCableDestroyed() override;
    const char* EndTag() const override { return "DataConnection"; }
};

class BloodCable final : public CableEnds {
public:
    float bloodAmount = 0;  // kept for data
    Color activateColor = Color::red();
    bool connected = false;
    Ref<LivingBehaviour> currentLiving;
    Ref<BloodBagBehaviour> currentBag;
    float lostSpeed = 0;    // kept for data
    static void Describe(TypeBuilder<BloodCable>& t);

protected:
    bool OnConnected() override;
    void Step() override;
    void OnCableDestroyed() override;
    const char* EndTag() const override { return "Blood Connection"; }

private:
    Ref<Transform> registeredEnd_;  // the end listed in the bag's pipes
    Ref<BloodBagBehaviour> registeredBag_;
};

/// A data source: exactly one of its three values is valid.
class DataBehaviour final : public Component {
public:
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool checkInt = false, checkFloat = false, checkString = false;
    static void Describe(TypeBuilder<DataBehaviour>& t);
};

/// The cut handle at a cable's middle, shown only in wire-remover mode.
class WireDeleter final : public Component {
public:
    Ref<Transform> firstPoint, secondPoint;
    Ref<GameObject> currentCable;
    Ref<Transform> pointTransform;
    bool isWorking = false;

    /// Cuts the cable (and the handle with it).
    void Cut();
    void Update() override;
    void OnMouseDown() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<WireDeleter>& t);
};

/// A blood bag: moves blood through its blood cables into (push) or out of
/// (pull) the living thing at their other ends.
class BloodBagBehaviour final : public Component {
public:
    float blood = 100;       // the bag's content, 0..100
    bool isPushing = false, isPulling = false;
    float minBlood = 0, maxBlood = 100;
    float lostSpeed = 8;     // per second per pipe
    bool connected = false;
    Ref<LivingBehaviour> living;
    std::vector<Ref<Transform>> pipes;  // one per connected blood cable
    float bloodCount = 0;    // moved this frame
    float b = 0;             // the rate per second
    Ref<Transform> level;    // optional: scaled with the content

    void UpdatePipe(Transform* end);
    void RemovePipe(Transform* end);
    void Update() override;
    void Push() { isPushing = true; isPulling = false; }
    void Pull() { isPulling = true; isPushing = false; }
    void StopFlow() { isPushing = isPulling = false; }
    static void Describe(TypeBuilder<BloodBagBehaviour>& t);
};

/// One kind in the cable tool's list.
struct Cable {
    Ref<GameObject> cablePrefab;
    CableType cableType = CableType::Signal;
    static void Describe(TypeBuilder<Cable>& t);
};

/// Draws cables: press on an item, drag, release on another.
class CableTool final : public Component {
public:
    std::vector<Cable> cables;  // by the HUD's cable buttons
    int currentCableId = 0;
    Ref<GameObject> currentCable;
    Ref<LineRenderer> curLr;
    Ref<Camera> cam;

    /// Gives the tool modes a cable tool (off until a cable kind is chosen) with
    /// the four cable templates; returns the one they have if any.
    static CableTool* AddTo(Tools& tools);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<CableTool>& t);

private:
    void Begin(Transform& target, Vector2 at);
    void Finish(Transform* target);
    void Discard();
};

/// Game-wide: the item (its body's object, or the object) an end is attached to.
GameObject* ItemOfEnd(const Transform* end);

void RegisterCableTypes();

}  // namespace plinthar
