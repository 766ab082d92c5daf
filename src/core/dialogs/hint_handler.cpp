/*
 * Shows and hides a single hint bubble and records in the world state which hint is current and
 * which ids were already used. Awake publishes the handler through HintHost, and OnDestroy
 * withdraws it and resets the current hint but keeps the used ids.
 */
#include "core/dialogs/hint_handler.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"

namespace plinthar {

void HintHandler::Awake()
{
    HintHost::s.Publish(this);
}

void HintHandler::OnDestroy()
{
    HintHost::s.Withdraw(this);
    IsHinted = false;
    currentHint->clear();
}

void HintHandler::CreateHint(const std::string& id)
{
    // An id is recorded only when it gets past this check, so a hint requested while hints are off
    // can still appear later.
    if (!hintEnabled || id.empty() || createdHints->count(id)) return;
    if (translator) translator->SetKey(id);
    if (hint) hint->SetActive(true);
    currentHint = id;
    IsHinted = true;
    createdHints->insert(id);
}

void HintHandler::CloseHint()
{
    if (hint) hint->SetActive(false);
    IsHinted = false;
    currentHint->clear();
}

void HintHandler::CloseHint(const std::string& id)
{
    if (id == currentHint && hint) hint->SetActive(false);
    IsHinted = false;
    currentHint->clear();
}

void HintHandler::Describe(TypeBuilder<HintHandler>& t)
{
    t.Field("hint", &HintHandler::hint);
    t.Field("translator", &HintHandler::translator);
    // The cast picks the overload without arguments.
    t.Operation("CloseHint", static_cast<void (HintHandler::*)()>(&HintHandler::CloseHint));
}

}  // namespace plinthar
