#pragma once
// Sensors turn what happens in the world into signals and values. The motion
// sensor sends an activation when something moves in its detection area (its
// life variant: when a living thing is in it); wired with a data cable to a
// laser pointer it watches the beam instead, a tripwire. The speedometer and
// the height meter publish the speed or the height of their own body as whole
// numbers over data cables.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace plinthar {

class Collider2D;
class DataBehaviour;
class Rigidbody2D;
class SpriteRenderer;
class WorldText;
template <class T> class TypeBuilder;

enum class SensorType : int32_t { motion = 0, life = 1 };

/// The sensor device: switches its detection area on and off and links to a laser.
class MotionSensorBehaviour final : public Component {
public:
    Ref<Collider2D> trigger;        // the detection area: the first child's box, or the laser beam's while linked
    bool isEnabled = false;         // on
    Ref<SpriteRenderer> indicator;  // red off, green on, blue for a moment after a detection
    Ref<GameObject> dataObject;     // a data cable end attached to the sensor
    std::string data;               // its text
    bool connectedLaser = false;
    Ref<Component> l;               // the linked laser pointer
    SensorType sensorType = SensorType::motion;  // copied from the area before the first frame

    void Activate();
    /// The indicator as the sensor's state says (green on, red off).
    void ShowIdle();
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<MotionSensorBehaviour>& t);

private:
    void Link();
    void Unlink();
    Collider2D* OwnArea() const;
    Ref<Collider2D> beam_;  // the laser beam's collider while linked
};

/// On a detection area: reports what stays inside it to its sensor, at most once a second.
class SensorTrigger final : public Component {
public:
    static constexpr float kFlashSeconds = 0.25f;  // the indicator shows blue this long
    static constexpr float kPauseSeconds = 1.f;    // between two detections
    bool canDetect = true;
    Ref<GameObject> mainObject;  // the sensor device that sends
    SensorType sensorType = SensorType::motion;

    void OnTriggerStay2D(Collider2D& other) override;
    static void Describe(TypeBuilder<SensorTrigger>& t);

private:
    Routine Pause();
};

/// Publishes its body's speed in km/h (world units per second x 3.6), as a whole number.
class SpeedometerBehaviour final : public Component {
public:
    float speed = 0;
    bool sendData = true;
    Ref<DataBehaviour> data;
    Ref<Rigidbody2D> rb;
    Ref<WorldText> valueText;  // shows the reading on the device (optional)
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<SpeedometerBehaviour>& t);
};

/// Publishes its world height (y) as a whole number.
class HeightMeterBehaviour final : public Component {
public:
    float height = 0;
    bool sendData = true;
    Ref<DataBehaviour> data;
    Ref<WorldText> valueText;  // shows the reading on the device (optional)
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<HeightMeterBehaviour>& t);
};

}  // namespace plinthar
