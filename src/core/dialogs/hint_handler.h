#pragma once
// The one-at-a-time hint bubble. Each hint id is shown at most once per run.
#include <set>
#include <string>

#include "core/world/world_state.h"
#include "core/world/game_hooks.h"
#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class Text;
template <class T> class TypeBuilder;

class HintHandler final : public Component, public HintHost {
public:
    static inline PublishedAs<HintHandler, &HintHost::s> Instance;
    static inline WorldField<&WorldState::createdHints> createdHints;  // ids shown in this world
    static inline WorldField<&WorldState::currentHint> currentHint;  // the id shown now; "" = none
    static inline WorldField<&WorldState::hinted> IsHinted;
    static inline bool hintEnabled = true;             // the "Hints" setting

    Ref<GameObject> hint;   // the bubble
    Ref<Text> translator;   // its text

    /// Shows hint `id` unless hints are off or it was shown before in this run.
    void CreateHint(const std::string& id);
    void CloseHint() override;
    /// Hides the bubble only when `id` is shown; always forgets the current hint.
    void CloseHint(const std::string& id);

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<HintHandler>& t);
};

}  // namespace plinthar
