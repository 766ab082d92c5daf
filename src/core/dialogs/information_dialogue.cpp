/*
 * Drives a message window with two optional buttons that callers reach through the published
 * instance. ShowInformation comes first, because it removes the handlers of both buttons; callers
 * then set labels and visibility and add their own handlers. Closing through EnableWindow leaves
 * handlers in place until the next ShowInformation.
 */
#include "core/dialogs/information_dialogue.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace plinthar {

namespace {

void SetLabel(Button* b, const std::string& key)
{
    if (!b) return;
    if (Text* label = b->gameObject().GetComponentInChildren<Text>(true)) label->SetKey(key);
}

}  // namespace

void InformationDialogue::Awake() { Instance.Publish(this); }

void InformationDialogue::OnDestroy()
{
    Instance.Withdraw(this);
}

// Labels and button visibility are not reset here, so they carry over from the previous message
// unless the caller configures them again.
void InformationDialogue::ShowInformation(const std::string& informationKey)
{
    if (positiveButton) positiveButton->onClick.RemoveAllListeners();
    if (negativeButton) negativeButton->onClick.RemoveAllListeners();
    if (informationText) informationText->SetKey(informationKey);
    EnableWindow(true);
}

void InformationDialogue::EnableWindow(bool on)
{
    if (informationWindow) informationWindow->SetActive(on);
}

bool InformationDialogue::isOpen() const { return informationWindow && informationWindow->activeSelf(); }

void InformationDialogue::ConfigureButtons(const std::string& positive, const std::string& negative)
{
    SetLabel(positiveButton.Get(), positive);
    SetLabel(negativeButton.Get(), negative);
}

// A string literal converts to bool more readily than to std::string, so without the const char*
// overload in the header, a call with two literals would land here.
void InformationDialogue::ConfigureButtons(bool positive, bool negative)
{
    if (positiveButton) positiveButton->gameObject().SetActive(positive);
    if (negativeButton) negativeButton->gameObject().SetActive(negative);
}

void InformationDialogue::Describe(TypeBuilder<InformationDialogue>& t)
{
    t.Field("informationWindow", &InformationDialogue::informationWindow);
    t.Field("informationText", &InformationDialogue::informationText);
    t.Field("positiveButton", &InformationDialogue::positiveButton);
    t.Field("negativeButton", &InformationDialogue::negativeButton);
}

}  // namespace plinthar
