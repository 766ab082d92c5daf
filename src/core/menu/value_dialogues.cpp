// The Manager's value dialogues: the angle, value and text input dialogue and
// the slider window (resize, graphic timer).
#include "core/menu/value_dialogues.h"

#include <algorithm>
#include <cmath>

#include "core/dialogs/dialogue_system.h"
#include "core/menu/context_menu.h"
#include "core/menu/device_fields.h"
#include "core/menu/manager.h"
#include "core/world/game_hooks.h"
#include "core/world/physical_object.h"
#include "platform/core/code_names.h"
#include "platform/core/engine.h"
#include "platform/core/parse.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_factory.h"
#include "tools/probes/pointer_effects.h"

namespace plinthar {

// On failure the output keeps its old value, so callers must test the result. The call below
// passes one argument and therefore picks the other overload instead of recursing.
bool ParseInt(const std::string& s, int& out)
{
    auto v = plinthar::ParseInt(std::string_view(s));
    if (v) out = *v;
    return v.has_value();
}

bool ParseDecimal(const std::string& s, float& out)
{
    // The text is copied so the caller's string keeps its comma: "12,5" is parsed as "12.5".
    std::string t = s;
    std::replace(t.begin(), t.end(), ',', '.');  // a decimal comma, as Russian writes it
    auto v = plinthar::ParseFloat(t);
    if (v) out = *v;
    return v.has_value();
}

// Works on magnitudes, because a mirrored item has a negative x scale. With start size 1, no
// parent and scale -3, the range is 0.5 to 2 and the slider starts at 2.
SliderRange ResizeRange(float startSize, float scaleX, const float* parentScaleX)
{
    const float s = std::fabs(startSize);
    SliderRange r;
    r.min = 0.5f * s;
    // A parent's scale replaces the usual upper bound of twice the start size. It can lie below
    // the minimum: start size 4 under a parent of scale 1 gives a minimum of 2, so the maximum is
    // raised to 2. std::clamp below requires ordered bounds.
    r.max = std::max(r.min, parentScaleX ? std::fabs(*parentScaleX) : 2 * s);
    r.value = std::clamp(std::fabs(scaleX), r.min, r.max);
    return r;
}

// ---- value, text and angle dialogue -------------------------------------------------

void Manager::UseDialogue(bool setAngle)
{
    DialogueSystem* dialogue = DialogueSystem::controller.Get();
    GameObject* item = hitObject.Get();
    if (!dialogue || !item) return;
    std::string type;
    if (setAngle) {
        // The angle shares the "value" dialogue type with the whole-number edits; the setAngle
        // flag is what tells them apart in ApplyDialogue.
        type = "value";
        dialogue->CallDialogueWindow("Enter angle", type, 5);
        if (dialogue->inputField) dialogue->inputField->contentType = ContentType::DecimalNumber;
    } else if (const ValueEdit* edit = ItemEdits::ValueFor(*item)) {
        type = edit->type;
        dialogue->CallDialogueWindow(edit->title, type, edit->limit);
    } else {
        // An item without a value edit leaves before any flag or permission has changed.
        return;
    }
    // The item is remembered separately, because hitObject may be reset or point elsewhere by the
    // time Apply is pressed.
    dialogueTarget = item;
    DialogueSystem::isDialogueActive = true;
    if (Button* apply = dialogue->applyButton.Get()) {
        // The listener can outlive the manager, so it holds a reference it can test instead of a
        // bare this.
        Ref<Manager> self(this);
        apply->onClick.AddListener([self, type, setAngle] {
            if (self) self->ApplyDialogue(type, setAngle);
        });
    }
    // Paired with the OpenPermissions call at the end of ApplyDialogue.
    ClosePermissions();
}

void Manager::ApplyDialogue(const std::string& type, bool setAngle)
{
    DialogueSystem* dialogue = DialogueSystem::controller.Get();
    const std::string text = dialogue && dialogue->inputField ? dialogue->inputField->text : std::string();
    GameObject* item = dialogueTarget.Get();
    if (item && setAngle) {
        float a = 0;
        // Text that does not parse leaves the rotation alone, yet the dialogue still closes.
        if (ParseDecimal(text, a)) {
            if (const DragHost* drag = DragHost::dragTool) a = drag->SnapAngle(a);
            // The angle goes into z, and x and y are set to 0.
            item->transform().SetEulerAngles({0, 0, a});
        }
    } else if (const ValueEdit* edit = item ? ItemEdits::ValueFor(*item) : nullptr; edit && edit->type == type) {
        // The edit is looked up again rather than kept from the opening, and its type must still
        // match the one the dialogue was opened with. A number that does not parse is dropped,
        // while text is passed on as typed, even when empty.
        int n = 0;
        if (type == "value" && edit->number && ParseInt(text, n)) edit->number(*item, n);
        else if (type == "text" && edit->text) edit->text(*item, text);
    }
    // From here on the clean-up runs on every path, including an item that vanished meanwhile;
    // otherwise player input would stay blocked.
    dialogueTarget.Reset();
    if (dialogue) {
        // UseDialogue adds a listener on each opening, so leftovers would make one press apply
        // several times.
        if (Button* apply = dialogue->applyButton.Get()) apply->onClick.RemoveAllListeners();
        dialogue->CloseDialogue();
    }
    DialogueSystem::isDialogueActive = false;
    OpenPermissions();
}

// ---- slider window -----------------------------------------------------------------

void Manager::BuildSliderWindow()
{
    GameObject* canvas = UiFactory::Canvas("Slider Window Canvas", 30);
    // Parented to the manager, so the window belongs to it in the scene hierarchy.
    canvas->transform().SetParent(&transform(), false);
    GameObject* panel = UiFactory::Panel(canvas, "Slider Window", {0.5f, 0}, {0, 110}, {560, 170});
    UiFactory::Label(panel, "Title", "Size", {0.5f, 1}, {0, -28}, {500, 40}, UiStyle::titleSize);
    // The child names matter: OpenSliderChange finds "Title" and BindSliderWindow finds "Done" and
    // "Cancel" by them.
    if (Transform* t = panel->transform().Find("Title"))
        if (auto* text = t->gameObject().GetComponent<Text>()) {
            text->SetKey("Size");
            text->alignment = TextAnchor::MiddleCenter;  // a title sits over the middle of its window
        }
    UiFactory::Slider(panel, "Slider", {0.5f, 0.5f}, {0, 4}, {500, 48}, 0.5f, 2);
    GameObject* done = UiFactory::Button(panel, "Done", "Done", {0.5f, 0}, {-110, 36}, {200, 52});
    if (Text* t = EntryLabel(done)) t->SetKey("Done");
    GameObject* cancel = UiFactory::Button(panel, "Cancel", "Cancel", {0.5f, 0}, {110, 36}, {200, 52});
    if (Text* t = EntryLabel(cancel)) t->SetKey("Cancel");
    sliderChangePanel = panel;
    // Hidden until OpenSliderChange; CancelSliderWindow reads the active state to tell whether the
    // window is open.
    panel->SetActive(false);
}

// Start calls this once. A second call would add the listeners again, and each click would then
// run its action twice.
void Manager::BindSliderWindow()
{
    GameObject* panel = sliderChangePanel.Get();
    if (!panel) return;
    // The search includes inactive children, because the panel is normally hidden at this point.
    if (!sizeSlider) sizeSlider = panel->GetComponentInChildren<Slider>(true);
    Ref<Manager> self(this);
    if (sizeSlider)
        sizeSlider->onValueChanged.AddListener([self](float) {
            if (self) self->ChangeSize();
        });
    // A missing child or one without a Button is skipped, so a window with fewer buttons still
    // works. The listener captures only the reference and the action, not the locals of this
    // function.
    auto bind = [&](const char* name, void (Manager::*action)()) {
        Transform* t = panel->transform().Find(name);
        Button* b = t ? t->gameObject().GetComponent<Button>() : nullptr;
        if (b)
            b->onClick.AddListener([self, action] {
                if (self) ((*self).*action)();
            });
    };
    bind("Done", &Manager::SliderChangeDone);
    bind("Cancel", &Manager::ResizeCancel);
}

void Manager::OpenSliderChange(const std::string& value)
{
    GameObject* item = hitObject.Get();
    Slider* slider = sizeSlider.Get();
    if (!item || !slider) return;
    if (value == "Resize") {
        auto* p = item->GetComponent<PhysicalObject>();
        if (p && p->objectType == ObjectType::NonScalable) return;
        // The range is built around the item's recorded start size; without a PhysicalObject the
        // current x scale stands in for it.
        const float s = p ? p->startSize : item->transform().localScale().x;
        startSize = {s, s, s};
        sliderChange = false;
        Transform* parent = item->transform().parent();
        const float parentX = parent ? parent->localScale().x : 0;
        // A null pointer means no parent, which a scale of 0 could not express clearly.
        SliderRange r = ResizeRange(s, item->transform().localScale().x, parent ? &parentX : nullptr);
        slider->SetRange(r.min, r.max);
        // A notification here would run ChangeSize before dialogueTarget is set, switching off
        // selecting and dragging although the user has not moved the slider.
        slider->SetValueWithoutNotify(r.value);
    } else if (value == "Value") {
        const SliderEdit* edit = ItemEdits::SliderFor(*item);
        // The getter is needed to place the handle; the setter is tested later, in ChangeSize.
        if (!edit || !edit->get) return;
        sliderChange = true;
        slider->SetRange(edit->min, edit->max);
        slider->SetValueWithoutNotify(edit->get(*item));
    } else {
        return;
    }
    dialogueTarget = item;
    if (sliderChangePanel)
        if (Transform* t = sliderChangePanel->transform().Find("Title"))
            if (auto* text = t->gameObject().GetComponent<Text>()) text->SetKey(sliderChange ? "Time" : "Size");
    DialogueSystem::isDialogueActive = true;
    if (sliderChangePanel) sliderChangePanel->SetActive(true);
    ClosePermissions();
}

void Manager::ChangeSize()
{
    // Both flags are cleared on every slider change, so dragging the handle does not also select
    // or move items in the world.
    PointerSelectBlock::canWork = false;
    DragHost::canDrag = false;
    GameObject* item = dialogueTarget.Get();
    Slider* slider = sizeSlider.Get();
    if (!item || !slider) return;
    const float v = slider->value;
    if (!sliderChange) {
        const float x = item->transform().localScale().x;
        // The sign of x carries the mirroring and must survive resizing: an item at x -1.5 with
        // the slider at 0.8 becomes (-0.8, 0.8, 0.8).
        item->transform().SetLocalScale({x < 0 ? -v : v, v, v});
    } else if (const SliderEdit* edit = ItemEdits::SliderFor(*item); edit && edit->set) {
        edit->set(*item, v);
    }
}

void Manager::CloseWindow(GameObject* window)
{
    // Permissions are opened even when no window is given.
    if (window) window->SetActive(false);
    OpenPermissions();
}

void Manager::SliderChangeDone()
{
    if (sliderChangePanel) sliderChangePanel->SetActive(false);
    OpenPermissions();
    DialogueSystem::isDialogueActive = false;
    sliderChange = false;
    dialogueTarget.Reset();
}

// The mode and the target are used before SliderChangeDone, which clears both. In size mode the
// scale goes back to startSize, and the slider is moved silently so ChangeSize does not run again.
void Manager::ResizeCancel()
{
    if (!sliderChange) {
        if (GameObject* item = dialogueTarget.Get()) item->transform().SetLocalScale(startSize);
        if (sizeSlider) sizeSlider->SetValueWithoutNotify(startSize.x);
    }
    SliderChangeDone();
}

bool Manager::CancelSliderWindow()
{
    // False tells the caller that no slider window was open and nothing was cancelled.
    if (!sliderChangePanel || !sliderChangePanel->activeSelf()) return false;
    ResizeCancel();
    return true;
}

}  // namespace plinthar
