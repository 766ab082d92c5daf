#pragma once
// Dropdown: shows the chosen option; a click opens the list of options over
// everything else on its canvas, a click on an option chooses it, a click
// anywhere else closes the list.
#include <string>
#include <vector>

#include "platform/ui/selectable.h"

namespace plinthar {

class Text;

class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    int value = 0;                     // index of the chosen option
    bool translateOptions = false;     // the options are localisation keys
    Ref<Text> captionText;             // shows the chosen option
    float itemHeight = 36;             // canvas units per row of the open list
    float listFontSize = 20;
    Color listColor = Color::white();
    Color itemColor = Color::Bytes(244, 246, 248);
    Color textColor = Color::Bytes(35, 39, 46);
    UiEvent<int> onValueChanged;

    /// Chooses an option (clamped to the list) and notifies when it changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    /// Writes the chosen option into the caption.
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The open list's object (for tests and scripts), or nullptr.
    GameObject* listObject() const { return list_.Get(); }

    void OnPointerClick(const PointerEventData&) override;
    void Start() override { Selectable::Start(); RefreshShownValue(); }
    void OnDisable() override;
    void OnDestroy() override { Hide(); }

    static void Describe(TypeBuilder<Dropdown>& t);

private:
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace plinthar
