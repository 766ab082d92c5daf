#pragma once
// The one-at-a-time hint bubble. Each hint id is shown at most once per run.
#include <set>
#include <string>

#include "core/game_hooks.h"
#include "platform/core/component.h"

namespace plinthar {

class Text;
template <class T> class TypeBuilder;

class HintHandler final : public Component, public HintHost {
public:
    static inline Ref<HintHandler> Instance;
    static inline std::set<std::string> createdHints;  // ids shown since the game started
    static inline std::string currentHint;             // the id shown now; "" = none
    static inline bool IsHinted = false;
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
