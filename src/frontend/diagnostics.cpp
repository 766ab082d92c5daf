/*
 * Measures the frame rate and shows it, lists log messages on screen and sends feedback by mail.
 * FPSC keeps a ring of per-frame rates and publishes average, highest and lowest; FPSCD reads the
 * average in its own Update and writes it to a label. LogViever turns log messages into list lines
 * between OnEnable and OnDisable. MailSender wraps the mail service, and the form made by
 * BuildFeedbackForm fills in its fields on a click and then calls Send. AddFrameRateOverlay wires
 * a counter and a display together on a canvas of their own.
 */
#include "frontend/diagnostics.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/services/mail.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

// ---- FPSC ------------------------------------------------------------------------------------------

void FPSC::Record(float unscaledSeconds)
{
    // The buffer is rebuilt when _frameRange has been changed since the last frame, and a range of
    // zero or less becomes 1, so the index and the division below stay valid. The new slots hold 0
    // and count in the results until overwritten: with 60 slots, one frame at 60 gives an average
    // of 1.
    if (_fpsBuffer.size() != size_t(std::max(_frameRange, 1)) || _frameRange <= 0) {
        if (_frameRange <= 0) _frameRange = 1;
        _fpsBuffer.assign(size_t(_frameRange), 0);
        _fpsBufferIndex = 0;
    }
    // A frame of no measurable length counts as the fastest the readout shows.
    const float fps = unscaledSeconds > 0 ? 1.f / unscaledSeconds : 1000.f;
    // The whole part, as the frame's length was meant: 1 / (1 / 60.f) is 59.99998 in floats.
    _fpsBuffer[size_t(_fpsBufferIndex)] = int(std::min(fps, 1e6f) + 1e-3f);
    // The index wraps to 0 at the end, so the next frame overwrites the oldest entry.
    if (++_fpsBufferIndex >= _frameRange) _fpsBufferIndex = 0;
    long sum = 0;
    // The lowest value starts from a real entry, since starting from 0 would keep it at 0 for
    // good. Entry 0 exists because the range is at least 1.
    int high = 0, low = _fpsBuffer[0];
    for (int v : _fpsBuffer) {
        sum += v;
        high = std::max(high, v);
        low = std::min(low, v);
    }
    // Whole-number division drops the fraction: a sum of 3599 over 60 frames gives 59.
    AverageFPS = int(sum / _frameRange);
    HighestPFS = high;
    LowersFPS = low;
}

// Unscaled time keeps the readout true while the game is paused or slowed.
void FPSC::Update() { Record(Time::unscaledDeltaTime()); }

void FPSC::Describe(TypeBuilder<FPSC>& t)
{
    t.Field("_frameRange", &FPSC::_frameRange);
    t.Field("AverageFPS", &FPSC::AverageFPS);
    t.Field("HighestPFS", &FPSC::HighestPFS);
    t.Field("LowersFPS", &FPSC::LowersFPS);
}

// ---- FPSCD -----------------------------------------------------------------------------------------

void FPSCD::FPSColor::Describe(TypeBuilder<FPSColor>& t)
{
    // The registered name is "Color" with a capital, while the member is color.
    t.Field("Color", &FPSColor::color);
    t.Field("MinFPS", &FPSColor::MinFPS);
}

// The texts are built once, on the first call, so showing a number formats nothing per frame.
// Numbers outside the range take the nearest end: -5 gives "00", 7 gives "07" and 450 gives "300".
// The returned reference stays valid for the rest of the run.
const std::string& FPSCD::Label(int fps)
{
    static const std::array<std::string, 301> texts = [] {
        std::array<std::string, 301> a;
        for (int n = 0; n <= 300; ++n) a[size_t(n)] = (n < 10 ? "0" : "") + std::to_string(n);
        return a;
    }();
    return texts[size_t(std::clamp(fps, 0, 300))];
}

void FPSCD::Awake()
{
    // A counter that was assigned beforehand wins; otherwise the one on the same object is used.
    if (!_fpsCounter) _fpsCounter = GetComponent<FPSC>();
}

void FPSCD::Update()
{
    FPSC* counter = _fpsCounter.Get();
    Text* label = _averageLabel.Get();
    if (!counter || !label) return;
    const int fps = counter->AverageFPS;
    label->text = Label(fps);
    // The first threshold reached decides, so the list has to run from high to low. With 50, 30
    // and 0, a rate of 42 fails 50 and takes the colour of 30. If no threshold is reached, the
    // label keeps its last colour.
    for (const FPSColor& c : _fpsColors)
        if (fps >= c.MinFPS) {
            label->color = c.color;
            break;
        }
}

void FPSCD::Describe(TypeBuilder<FPSCD>& t)
{
    t.Field("_averageLabel", &FPSCD::_averageLabel);
    t.Field("_highestLabel", &FPSCD::_highestLabel);
    t.Field("_lowestLabel", &FPSCD::_lowestLabel);
    t.Field("_fpsColors", &FPSCD::_fpsColors);
    t.Field("_fpsCounter", &FPSCD::_fpsCounter);
}

// ---- LogViever -------------------------------------------------------------------------------------

void LogViever::OnEnable()
{
    // A subscription number of zero or more means the viewer already listens; subscribing again
    // would show each message twice and lose the first number.
    if (subscription_ >= 0) return;
    // The callback holds a Ref and tests it, so a message that arrives after the viewer is gone is
    // dropped.
    Ref<LogViever> self = this;
    subscription_ = Log::Subscribe([self](LogLevel, const std::string& message) {
        if (self) self->Add(message);
    });
}

void LogViever::OnDisable()
{
    // Returning when there is no subscription lets OnDestroy call this again after a normal
    // disable.
    if (subscription_ < 0) return;
    Log::Unsubscribe(subscription_);
    subscription_ = -1;
}

void LogViever::OnDestroy() { OnDisable(); }

void LogViever::Add(const std::string& message)
{
    if (!messagesContent || !textPrefab) return;
    GameObject* line = Instantiate(textPrefab.Get(), messagesContent.Get());
    line->name = "Line";
    if (Text* t = line->GetComponentInChildren<Text>(true)) {
        // The key is cleared because the text is a raw message, not a phrase to be looked up when
        // the language changes.
        t->localizationKey.clear();
        t->text = message;
    }
    // Index 0 puts the newest message first in the list.
    line->transform().SetSiblingIndex(0);
    // The template line may be kept inactive, as BuildMainMenu does, so the copy is switched on
    // here.
    line->SetActive(true);
}

void LogViever::Describe(TypeBuilder<LogViever>& t)
{
    t.Field("messagesContent", &LogViever::messagesContent);
    t.Field("textPrefab", &LogViever::textPrefab);
}

// ---- MailSender ------------------------------------------------------------------------------------

bool MailSender::Send()
{
    MailMessage m{from, to, subject, message};
    std::string error;
    sent = SendMail(m, error);
    // A success clears the error of an earlier attempt, so lastError describes the latest send.
    lastError = sent ? std::string() : error;
    if (sent) Log::Info("Mail Sended");
    return sent;
}

void MailSender::Start()
{
    if (sendOnStart) Send();
}

void MailSender::Describe(TypeBuilder<MailSender>& t)
{
    t.Field("from", &MailSender::from);
    t.Field("to", &MailSender::to);
    t.Field("subject", &MailSender::subject);
    t.Field("message", &MailSender::message);
    t.Field("sendOnStart", &MailSender::sendOnStart);
    // SendNow is registered in place of Send; it makes the same call without a result.
    t.Operation("SendNow", &MailSender::SendNow);
}

// ---- the overlay and the feedback form -------------------------------------------------------------

void AddFrameRateOverlay()
{
    // The overlay is off by default, and values other than 1 leave it off too.
    if (PlayerPrefs::GetInt("ShowFPS", 0) != 1) return;
    GameObject* canvas = UiFactory::Canvas("Frame Rate", 50);
    Text* label = UiFactory::KeyedLabel(canvas, "FPS", "", {1, 1}, {-12, -8}, {70, 30}, 22);
    label->localizationKey.clear();
    label->bold = true;
    label->alignment = TextAnchor::MiddleRight;
    // The readout must not catch clicks meant for what lies under it.
    label->raycastTarget = false;
    auto* counter = canvas->AddComponent<FPSC>();
    auto* display = canvas->AddComponent<FPSCD>();
    display->_fpsCounter = counter;
    display->_averageLabel = label;
    // Listed from high to low, as FPSCD::Update needs; the last threshold of 0 gives even the
    // slowest rate a colour.
    display->_fpsColors = {{Color::Bytes(60, 170, 80), 50}, {Color::Bytes(230, 160, 40), 30}, {Color::Bytes(210, 50, 50), 0}};
}

void BuildFeedbackForm(GameObject* panel, Vector2 at)
{
    GameObject* form = GameObject::Create("Feedback", &panel->transform());
    form->layer = 5;
    form->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, at, {820, 130});
    GameObject* field = UiFactory::InputField(form, "Message", "Your message to the developers", {0.5f, 1}, {-110, 0}, {600, 56});
    auto* input = field->GetComponent<InputField>();
    if (auto* ph = dynamic_cast<Text*>(input->placeholder.Get())) ph->SetKey("Your message to the developers");
    Text* status = UiFactory::KeyedLabel(form, "Status", "", {0.5f, 0}, {0, 4}, {800, 40}, 18);
    status->alignment = TextAnchor::MiddleCenter;
    auto* sender = form->AddComponent<MailSender>();
    // MailSender sends on start by default; without this the form would try to mail before the
    // player wrote anything.
    sender->sendOnStart = false;
    sender->subject = "Plinthar feedback";
    Button* send = UiFactory::KeyedButton(form, "Send", "Send", {0.5f, 1}, {310, 0}, {180, 56});
    // The click handler keeps Refs and checks them, since it may outlive the form's parts.
    Ref<MailSender> s = sender;
    Ref<InputField> in = input;
    Ref<Text> st = status;
    send->onClick.AddListener([s, in, st] {
        if (!s || !in || !st) return;
        // An empty message is ignored without a status text.
        if (in->text.empty()) return;
        // The relay's account sends; the recipient is the deployment's too.
        MailSettings settings;
        std::string error;
        // The settings are asked for on each click. If they cannot be loaded, the reason goes to
        // the log and the player sees a general text.
        if (!LoadMailSettings(settings, error)) {
            Log::Warning("feedback: " + error);
            st->SetKey("Feedback cannot be sent: the mail service is not set up");
            return;
        }
        s->from = settings.account;
        const char* to = std::getenv("PLINTHAR_FEEDBACK_TO");
        // An unset or empty variable makes the account write to itself.
        s->to = to && *to ? to : settings.account;
        s->message = in->text;
        // Send returns after the relay has answered. The typed text is cleared on success alone,
        // so after a failure the player can press Send again.
        if (s->Send()) {
            in->SetText("");
            st->SetKey("Thank you! Your message has been sent");
        } else {
            st->SetKey("The message could not be sent");
        }
    });
}

}  // namespace plinthar
