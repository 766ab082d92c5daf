#pragma once
// The one-line description bar: what the chosen item or tool is. It goes
// after a few seconds, as the HUD's status line does.
#include <string>

#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class Text;

class DescriptionManager final : public Component {
public:
    static inline Published<DescriptionManager> Instance;

    Ref<Text> text;        // the bar's text and its localisation binding
    Ref<GameObject> bar;   // the bar's background, shown while there is text

    static constexpr float kShowSeconds = 2.5f;  // real seconds a description stays

    /// With `localization` `desc` is a localisation key, else plain text.
    void ShowDescription(const std::string& desc, bool localization);
    void HideDescription();
    /// The text shown now ("" when hidden).
    std::string shownText() const;

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<DescriptionManager>& t);

private:
    Routine HideLater();
    RoutineHandle hideRoutine;
};

}  // namespace plinthar
