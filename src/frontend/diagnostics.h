#pragma once
// Diagnostics a scene can carry: a frame-rate counter with a coloured readout,
// an on-screen log viewer, and the feedback mail sender (through the game's
// mail service: the relay and its account come from the deployment's settings
// or the environment, never from the game).
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class Text;
class Transform;
template <class T> class TypeBuilder;

/// Counts frames per second over the last `_frameRange` frames (real time).
class FPSC final : public Component {
public:
    int _frameRange = 60;
    int AverageFPS = 0, HighestPFS = 0, LowersFPS = 0;

    /// One frame of `unscaledSeconds`, as every frame records it.
    void Record(float unscaledSeconds);
    void Update() override;
    static void Describe(TypeBuilder<FPSC>& t);

private:
    std::vector<int> _fpsBuffer;
    int _fpsBufferIndex = 0;
};

/// Shows the counter's average in a colour chosen by thresholds.
class FPSCD final : public Component {
public:
    struct FPSColor {
        Color color;
        int MinFPS = 0;
        static void Describe(TypeBuilder<FPSColor>& t);
    };
    Ref<Text> _averageLabel, _highestLabel, _lowestLabel;
    std::vector<FPSColor> _fpsColors;  // from the highest threshold down
    Ref<FPSC> _fpsCounter;

    /// "00".."300": the text shown for a whole number of frames per second.
    static const std::string& Label(int fps);

    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<FPSCD>& t);
};

/// Every log message while enabled becomes a new line at the top of a list.
class LogViever final : public Component {
public:
    Ref<Transform> messagesContent;  // the list area
    Ref<GameObject> textPrefab;      // one line (has a Text)

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<LogViever>& t);

private:
    void Add(const std::string& message);
    int subscription_ = -1;
};

/// Sends one message when it starts. The relay and its account are the
/// deployment's (the mail service reads them); `from` must be that account's
/// address.
class MailSender final : public Component {
public:
    std::string from, to, subject, message;
    bool sendOnStart = true;
    bool sent = false;         // the last send went through
    std::string lastError;

    /// Sends now (the frame waits for the relay); failures are logged.
    bool Send();
    void SendNow() { Send(); }
    void Start() override;
    static void Describe(TypeBuilder<MailSender>& t);
};

/// The frame-rate readout in a corner of the screen (all scenes, while the
/// "ShowFPS" preference is 1) and the feedback form of the settings panel.
void AddFrameRateOverlay();
/// Builds a feedback form (address, message, send) inside `panel`.
void BuildFeedbackForm(GameObject* panel, Vector2 at);

}  // namespace plinthar
