/*
 * Puts one text in a bar and takes it away after a delay. ShowDescription fills the text, shows
 * the bar and starts the hide routine afresh; HideDescription clears the text and hides the bar,
 * both at the end of that routine and at Awake.
 */
#include "catalogue/description_manager.h"

#include "catalogue/inventory.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace plinthar {

void DescriptionManager::Awake()
{
    Instance.Publish(this);
    HideDescription();
}

void DescriptionManager::OnDestroy()
{
    Instance.Withdraw(this);
}

void DescriptionManager::ShowDescription(const std::string& desc, bool localization)
{
    Text* t = text.Get();
    if (!t) return;
    if (localization) {
        t->localizationKey = desc;
        t->isDescription = true;
        // A key without a translation yet shows the catalogue's plain description.
        t->text = Inventory::inventory ? Inventory::inventory->TextFor(desc, true) : Text::TranslateDescription(desc);
    } else {
        // Drops the key of an earlier localised description, which would otherwise stay bound to
        // this plain text.
        t->localizationKey.clear();
        t->text = desc;
    }
    // An empty description hides the bar rather than showing it blank.
    if (GameObject* b = bar.Get()) b->SetActive(!t->text.empty());
    // The earlier countdown must stop first: a description shown 2 s after another would otherwise
    // vanish after 0.5 s instead of 2.5 s.
    StopRoutine(hideRoutine);
    hideRoutine = StartRoutine(HideLater());
}

Routine DescriptionManager::HideLater()
{
    co_await WaitForSecondsRealtime(kShowSeconds);
    HideDescription();
}

void DescriptionManager::HideDescription()
{
    if (Text* t = text.Get()) {
        t->localizationKey.clear();
        t->text.clear();
    }
    if (GameObject* b = bar.Get()) b->SetActive(false);
}

std::string DescriptionManager::shownText() const { return text ? text->text : std::string(); }

void DescriptionManager::Describe(TypeBuilder<DescriptionManager>& t)
{
    t.Field("text", &DescriptionManager::text);
    t.Field("bar", &DescriptionManager::bar);
    t.Operation("HideDescription", &DescriptionManager::HideDescription);
}

}  // namespace plinthar
