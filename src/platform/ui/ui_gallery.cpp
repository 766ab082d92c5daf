/*
 * Builds a test canvas with controls in a left column and a scroll view, a joystick and a pulsing
 * badge on the right. The registered scene builder calls BuildUiGallery, which creates the widgets
 * under one panel and gives a readout component on that panel references to the ones it has to
 * watch. From then on the component copies slider and stick state into labels and a progress bar
 * on each update. Button clicks take another path: a listener raises the count in the same
 * component and rewrites its label.
 */
#include "platform/ui/ui_gallery.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

// Shows a control's state in a label next to it, so that a screenshot tells what happened.
class GalleryReadout final : public Component {
public:
    Ref<Text> clicks, slider, toggle, dropdown, joystick;
    // These are weak references, tested before use, so a destroyed widget simply stops being
    // reported.
    Ref<plinthar::Slider> sliderControl;
    Ref<plinthar::Joystick> stick;
    Ref<Image> progress;
    int clickCount = 0;
    void Update() override
    {
        if (auto* s = sliderControl.Get()) {
            if (auto* t = slider.Get()) t->text = "Slider: " + std::to_string(int(s->value));
            // The bar takes the slider's place within its range, not its raw value: 20 on a range
            // of 0 to 100 gives a fill of 0.2.
            if (auto* p = progress.Get()) p->fillAmount = s->normalizedValue();
        }
        if (auto* j = stick.Get(); j && joystick) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "Stick: %.2f, %.2f", j->Horizontal(), j->Vertical());
            joystick->text = buf;
        }
    }
};

}  // namespace

GameObject* BuildUiGallery()
{
    GameObject* canvas = UiFactory::Canvas("Gallery");
    // Created before the panel because children are painted in order, and the backdrop has to lie
    // behind everything else.
    GameObject* shade = GameObject::Create("Backdrop", &canvas->transform());
    EnsureRect(*shade).Stretch();
    shade->AddComponent<Image>()->color = Color::Bytes(86, 110, 128);

    GameObject* panel = UiFactory::Panel(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {1200, 660});
    // Added with empty references, which are filled in as the widgets below are created.
    auto* readout = panel->AddComponent<GalleryReadout>();
    GameObject* title = UiFactory::Label(panel, "Title", "UI gallery", {0, 1}, {40, -20}, {600, 50}, UiStyle::titleSize);
    title->GetComponent<Text>()->bold = true;
    GameObject* hint = UiFactory::Label(panel, "Hint", "<color=#E8833A>Orange</color> can be pressed, <b>bold</b> is a title",
                                        {0, 1}, {620, -20}, {540, 50});
    hint->GetComponent<Text>()->richText = true;

    // Left column: the controls.
    const float x = 40, w = 320;
    float y = -90;
    // Hands out the top of the next row and moves the cursor down by the row's height plus a gap
    // of 18. The first call, next(56), returns -90 and leaves y at -164.
    auto next = [&](float h) { float at = y; y -= h + 18; return at; };

    GameObject* button = UiFactory::Button(panel, "Button", "Press me", {0, 1}, {x, next(56)}, {w, 56});
    // next(56) has already moved y on, so adding 56 + 18 back gives the button's own row: -164 +
    // 74 = -90.
    GameObject* clicks = UiFactory::Label(panel, "ClickCount", "Clicks: 0", {0, 1}, {x + w + 20, y + 56 + 18}, {200, 56});
    readout->clicks = clicks->GetComponent<Text>();
    // The listener holds a reference instead of the raw pointer, so a click that comes after the
    // readout is gone does nothing.
    Ref<GalleryReadout> r(readout);
    button->GetComponent<plinthar::Button>()->onClick.AddListener([r] {
        if (!r) return;
        ++r->clickCount;
        if (auto* t = r->clicks.Get()) t->text = "Clicks: " + std::to_string(r->clickCount);
    });

    GameObject* toggle = UiFactory::Toggle(panel, "Toggle", "Sound effects", {0, 1}, {x, next(48)}, {w, 48});
    toggle->GetComponent<plinthar::Toggle>()->SetIsOnWithoutNotify(true);

    // Kept in a variable because the slider and its value label share the row, and a second call
    // to next would move down again.
    float sy = next(40);
    GameObject* slider = UiFactory::Slider(panel, "Slider", {0, 1}, {x, sy}, {w, 40}, 0, 100, true);
    slider->GetComponent<plinthar::Slider>()->SetValueWithoutNotify(20);
    readout->sliderControl = slider->GetComponent<plinthar::Slider>();
    readout->slider = UiFactory::Label(panel, "SliderValue", "Slider: 20", {0, 1}, {x + w + 20, sy}, {200, 40})->GetComponent<Text>();

    UiFactory::Dropdown(panel, "Dropdown", {"Low", "Medium", "High"}, {0, 1}, {x, next(48)}, {w, 48});
    GameObject* number = UiFactory::InputField(panel, "IntegerField", "A whole number", {0, 1}, {x, next(48)}, {w, 48});
    number->GetComponent<plinthar::InputField>()->contentType = ContentType::IntegerNumber;
    GameObject* name = UiFactory::InputField(panel, "TextField", "Name (16 letters)", {0, 1}, {x, next(48)}, {w, 48});
    name->GetComponent<plinthar::InputField>()->characterLimit = 16;

    // A progress bar that follows the slider, and a disabled button.
    GameObject* bar = GameObject::Create("Progress", &panel->transform());
    EnsureRect(*bar).Place({0, 1}, {x, next(20)}, {w, 20});
    auto* track = bar->AddComponent<Image>();
    track->sprite = UiStyle::trackSprite;
    track->imageType = ImageType::Sliced;
    // Borders of 8 picture pixels at a scale of 1.25 come to 10 units each, so top and bottom
    // together fill the bar's height of 20.
    track->border = {8, 8, 8, 8};
    track->borderScale = 1.25f;
    GameObject* fill = GameObject::Create("Fill", &bar->transform());
    EnsureRect(*fill).Stretch();
    auto* fi = fill->AddComponent<Image>();
    fi->sprite = UiStyle::fillSprite;
    fi->color = UiStyle::accent;
    fi->imageType = ImageType::Filled;
    fi->border = {8, 8, 8, 8};
    fi->borderScale = 1.25f;
    // Agrees with the slider's starting value of 20 out of 100; Update overwrites it.
    fi->fillAmount = 0.2f;
    readout->progress = fi;
    GameObject* off = UiFactory::Button(panel, "Disabled", "Not now", {0, 1}, {x, next(48)}, {w, 48});
    off->GetComponent<plinthar::Button>()->SetInteractable(false);

    // Right column: a scroll view, a joystick and a pulsing badge.
    GameObject* list = UiFactory::ScrollView(panel, "ScrollView", {0, 1}, {620, -90}, {300, 420});
    GameObject* content = UiFactory::ScrollContent(list);
    // Twenty rows of 40 units need 800, well over the view's height of 420, so there is something
    // to scroll.
    for (int i = 1; i <= 20; ++i) {
        GameObject* row = UiFactory::Label(content, "Row " + std::to_string(i), "Row " + std::to_string(i), {0, 1}, {0, 0}, {0, 40});
        row->AddComponent<Image>()->color = i % 2 ? Color::Bytes(238, 241, 245) : Color::white();
        // The row's picture sits under its text: move the image first.
        Text* t = row->GetComponent<Text>();
        // Copied before the component is destroyed. The text then moves to a child object, which
        // is painted after its parent's image and so stays readable.
        std::string text = t->text;
        Destroy(t);
        GameObject* label = GameObject::Create("Label", &row->transform());
        EnsureRect(*label).Stretch(12, 0, 12, 0);
        auto* lt = label->AddComponent<Text>();
        lt->text = text;
        lt->alignment = TextAnchor::MiddleLeft;
        // The hit test skips the text, so a pointer over it lands on the row's image.
        lt->raycastTarget = false;
    }

    GameObject* stick = UiFactory::Joystick(panel, "Joystick", {1, 0}, {-60, 60}, 180);
    // With pivot and anchor both at the lower right, the offset is measured to the stick's own
    // corner. The stick reaches up to 60 + 180 = 240, which leaves 10 units below the label at
    // 250.
    stick->GetComponent<RectTransform>()->pivot = {1, 0};
    readout->stick = stick->GetComponent<plinthar::Joystick>();
    readout->joystick = UiFactory::Label(panel, "StickValue", "Stick: 0.00, 0.00", {1, 0}, {-60, 250}, {220, 36})->GetComponent<Text>();
    readout->joystick->alignment = TextAnchor::MiddleRight;
    readout->joystick->GetComponent<RectTransform>()->pivot = {1, 0};

    GameObject* badge = UiFactory::Button(panel, "Badge", "New!", {1, 1}, {-60, -100}, {150, 56});
    badge->GetComponent<RectTransform>()->pivot = {1, 1};
    // Runs on real time, so the badge keeps pulsing when the game's time scale is zero.
    Tween::Scale(*badge, {1.08f, 1.08f, 1}, 0.6f).SetEase(EaseType::InOutSine).SetPingPong().SetRealTime();
    return canvas;
}

void RegisterUiGalleryScene()
{
    // The lambda drops the canvas that BuildUiGallery returns, as the builder has no use for it.
    SceneManager::RegisterBuilder("UiGallery", [] { BuildUiGallery(); });
}

}  // namespace plinthar
