#pragma once
// The switching protocol every device shares. A device carries one Activate
// beside its behaviour: whoever switches it (the activation tool, the context
// menu, the F key, a hand, a signal cable) calls CallActivate; on its next
// frame step the component runs the behaviour's operation once, plays the
// switch sound and flips isEnabled. Signal::CableActivate sends an activation
// along every signal cable that leaves an object.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/ui_event.h"

namespace plinthar {

class AudioClip;
class AudioSource;
class Transform;
template <class T> class TypeBuilder;

enum class ActivateType : int32_t { Tap = 0, Hold = 1 };

/// Raised when a world button is pressed: a list of listeners run together
/// (calls bound in data first, then those added by code).
using OnUse = UiEvent<>;

class Activate final : public Component {
public:
    ActivateType activateType = ActivateType::Tap;
    Ref<Component> script;    // the device behaviour whose operation runs
    std::string voidName;     // the operation's name (devices use "Activate")
    bool activated = false;   // a request waits for the next frame step
    bool isEnabled = false;   // the device's on/off state, as a saved world stores it
    Ref<AudioSource> aud;
    std::shared_ptr<AudioClip> audioClip;        // switch sound
    std::shared_ptr<AudioClip> secondAudioClip;  // running sound, looped while on

    /// Requests one activation; requests of one frame collapse into one.
    void CallActivate();
    /// A request that a signal of propagation `propagation` brings. A device
    /// takes part in one propagation at most once, so a loop of cables ends
    /// however slow the frames are; returns whether the request was taken.
    bool CallActivateBySignal(uint64_t propagation);
    /// The propagation whose device operation is running now (0: none).
    static uint64_t RunningPropagation() { return running_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<Activate>& t);

private:
    /// Finds the component that carries `voidName` (the script, else another
    /// component of the script's object); reports a template that has none once.
    Component* Target();
    Routine RunningSound();
    bool callPending_ = false;  // the operation runs after the frame step that consumed the request
    uint64_t pendingPropagation_ = 0;  // of the waiting request (0: a fresh switch)
    uint64_t lastPropagation_ = 0;     // of the last request taken
    static inline uint64_t running_ = 0;
    static inline uint64_t next_ = 0;
    friend struct Signal;
};

/// Sends activations along signal cables.
struct Signal {
    /// Activates every device that a signal cable leads to from `mainObject`
    /// (the cable's first end must sit on `mainObject` itself, not on a child).
    static void CableActivate(Transform& mainObject);
    /// The same as part of propagation `propagation` (0: a fresh one), for a
    /// sender that holds a signal back to a later frame.
    static void CableActivate(Transform& mainObject, uint64_t propagation);
};

}  // namespace plinthar
