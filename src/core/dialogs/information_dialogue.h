#pragma once
// The information window: a localised message with up to two buttons whose
// labels, visibility and handlers the caller configures after opening it.
#include <string>

#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/ui/selectable.h"

namespace plinthar {

class Button;
class Text;
template <class T> class TypeBuilder;

class InformationDialogue final : public Component {
public:
    static inline Published<InformationDialogue> Instance;

    /// Clears both buttons' handlers, shows the translation of `informationKey` and opens the window.
    void ShowInformation(const std::string& informationKey);
    void EnableWindow(bool on);
    /// Button label keys.
    void ConfigureButtons(const std::string& positive, const std::string& negative);
    void ConfigureButtons(const char* positive, const char* negative)
    {
        ConfigureButtons(std::string(positive), std::string(negative));
    }
    /// Button visibility.
    void ConfigureButtons(bool positive, bool negative);

    Button* positive() const { return positiveButton.Get(); }
    Button* negative() const { return negativeButton.Get(); }
    bool isOpen() const;

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<InformationDialogue>& t);

    Ref<GameObject> informationWindow;
    Ref<Text> informationText;
    Ref<Button> positiveButton, negativeButton;  // their labels are the "Label" child texts
};

}  // namespace plinthar
