#pragma once
// The parts of a player's circuits: the timer (a countdown or a steady pulse),
// the generator that powers motor devices over signal cables, the comparator
// that switches when a comparison of two values turns true and again when it
// turns false, the display that shows the values reaching it, and the value
// and text containers the player types a value into.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace plinthar {

class AudioClip;
class Collision2D;
class AudioSource;
class DataBehaviour;
class ParticleSystem;
class SpriteRenderer;
class Transform;
class WorldText;
template <class T> class TypeBuilder;

/// Sends an activation after a countdown (numberTimer) or at a steady pulse (graphicTimer).
class TimerBehaviour final : public Component {
public:
    static constexpr float kBarFull = 1.62f;  // the bar's horizontal scale at which a pulse leaves
    bool graphicTimer = false;  // pulse mode: a growing bar
    bool numberTimer = false;   // countdown mode
    Ref<GameObject> dataObject; // the data cable end feeding the start value
    std::string data;           // its last text
    Ref<Transform> timerLine;   // the bar: the timer's first child, re-read every frame
    float graphicTime = 0.5f;   // bar growth per second, in units of horizontal scale
    int time = 10;              // seconds left (countdown), or the value shown
    Ref<WorldText> timerText;   // shows `time` (optional)
    bool countdownMark = false; // a countdown is running or has finished
    int savedTime = 10;         // start value restored after a countdown ends
    Ref<GameObject> activateTrigger;  // kept for data
    bool isEnabled = false;     // running

    /// Starts or stops the timer.
    void ActivateTimer();
    /// Sends one activation now.
    void Activate();
    void Update() override;
    static void Describe(TypeBuilder<TimerBehaviour>& t);

private:
    Routine Countdown();
    Routine Finish();
    std::string shown_;  // what timerText was last given
    RoutineHandle countdown_;
};

/// Powers motor devices at the far ends of its signal cables while it runs.
class GeneratorBehaviour final : public Component {
public:
    static constexpr double kRestartSeconds = 0.1;
    float force = 250;          // speed boost given to powered devices, never below 0
    std::shared_ptr<AudioClip> shock;
    Ref<AudioSource> aud;
    Color cableColor = Color::white();  // the normal colour of its cables, remembered while running
    Ref<SpriteRenderer> indicator;      // green on, black off
    Ref<ParticleSystem> particle;       // plays while on
    bool isEnabled = false;

    void Activate();
    /// A running generator switches off and on again 0.1 s later, so a new force takes effect.
    void Restart();
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    static void Describe(TypeBuilder<GeneratorBehaviour>& t);

private:
    Routine SwitchOnLater();
    void ShowState();
};

/// Compares the values at its two input sockets and switches its output.
class ComparatorBehaviour final : public Component {
public:
    bool isEnabled = false;
    Ref<SpriteRenderer> indicator;  // red off, green on, blue once it has sent
    Ref<Transform> firstValue, secondValue;  // the input sockets
    Ref<Transform> outputObject;    // signal cables leave from here
    bool output = false;            // the comparison holds
    bool calledActivate = false;    // an activation went out for the current true phase
    Ref<GameObject> firstDataObject, secondDataObject;
    std::string firstData, secondData;
    std::vector<std::string> mode;  // the comparisons on offer: ">", "<", "="
    int currentMode = 0;
    Ref<WorldText> modeText;        // the comparison in force

    void Activate();
    void ChangeMode();
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<ComparatorBehaviour>& t);

private:
    void Send();
    void CloseTruePhase();
    void ShowMode();
    uint64_t sentFrame_ = 0;  // the frame of the last activation sent
    std::vector<uint64_t> waiting_;  // activations held back to later frames, by propagation
};

/// Shows the values of the data cables attached to it, one at a time.
class Display final : public Component {
public:
    bool isEnabled = true;          // shows text when true, its indicator when false
    Ref<WorldText> textObject;
    std::string text;
    Ref<GameObject> indicator;
    std::vector<Ref<GameObject>> dataObjects;  // the data cable ends, in order of discovery
    std::vector<std::string> datas;            // their texts, parallel to dataObjects
    int currentData = 0;            // the entry shown

    void NextData();
    void Activate();
    /// A data cable ending here went: the entry of its end leaves the display.
    void RemoveEntries(GameObject* end);
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Display>& t);

private:
    void ShowState();
};

/// A number the player types in, sent down data cables.
class ValueContainerBehaviour final : public Component {
public:
    float value = 0;
    bool sendData = true;
    Ref<DataBehaviour> data;
    Ref<WorldText> valueText;  // shows the value on the container (optional)
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<ValueContainerBehaviour>& t);
};

/// A text the player types in, sent down data cables.
class TextContainerBehaviour final : public Component {
public:
    std::string text;
    bool sendData = true;
    Ref<DataBehaviour> data;
    Ref<WorldText> valueText;  // shows the text on the container (optional)
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<TextContainerBehaviour>& t);
};

/// The text of a number as a data cable writes it (up to 7 significant digits).
std::string DataNumberText(double v);

}  // namespace plinthar
