/*
 * Keeps a chosen index within a list of options, mirrors it in a caption, and builds the open list
 * on demand. Show creates two objects directly under the canvas: a blocker that catches outside
 * clicks and a list with one button per option. A click on a row ends in Hide followed by
 * SetValue, which clamps, refreshes the caption and notifies. The handles to those two objects are
 * the only record of being open, so Hide must clear both.
 */
#include "platform/ui/dropdown.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace plinthar {

void Dropdown::SetValueWithoutNotify(int v)
{
    int n = int(options.size());
    // An empty list has no valid index. It keeps 0, and RefreshShownValue then shows an empty
    // caption.
    value = n == 0 ? 0 : Mathf::Clamp(v, 0, n - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int v)
{
    int before = value;
    SetValueWithoutNotify(v);
    // The comparison uses the clamped value: with three options and 2 chosen, SetValue(9) ends at
    // 2 again and notifies nobody.
    if (value != before) onValueChanged.Invoke(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& more)
{
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    options.clear();
    // The choice returns to 0 without notifying, even if another option was chosen before.
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    Text* t = captionText.Get();
    if (!t) return;
    const std::string shown = value >= 0 && value < int(options.size()) ? options[size_t(value)] : std::string();
    if (translateOptions && !shown.empty()) {
        t->SetKey(shown);
    } else {
        // The key must go as well, or the next Retranslate would overwrite this plain text with
        // the old key's translation.
        t->localizationKey.clear();
        t->text = shown;
    }
}

void Dropdown::OnPointerClick(const PointerEventData&)
{
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    // The list hangs under the canvas root, not under this object, so disabling the dropdown would
    // not take it away.
    Hide();
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsInteractable()) return;
    auto* self = GetComponent<RectTransform>();
    Canvas* canvas = self ? self->canvas() : nullptr;
    // Without a RectTransform or a canvas there is nowhere to put the list, and the call does
    // nothing.
    if (!canvas) return;
    Transform* root = &canvas->transform();
    Rect mine = self->ScreenRect();
    auto* rootRect = root->gameObject().GetComponent<RectTransform>();
    Vector2 s = rootRect->ScreenScale();
    // The click listeners sit on objects outside the dropdown's own subtree, so they hold this
    // handle and test it instead of capturing a bare pointer.
    Ref<Dropdown> me(this);

    // A clear full-canvas blocker under the list: a click on it closes the list.
    GameObject* blocker = GameObject::Create("Dropdown Blocker", root);
    EnsureRect(*blocker).Stretch();
    // The image paints nothing at zero alpha, but the hit test needs a graphic to hit.
    blocker->AddComponent<Image>()->color = Color::clear();
    blocker->AddComponent<Button>()->onClick.AddListener([me] { if (me) me->Hide(); });
    blocker_ = blocker;

    // The list opens below the control, or above it when there is more room there;
    // a list taller than the room scrolls.
    float totalUnits = itemHeight * float(options.size());
    // ScreenRect is in pixels while the list is laid out in canvas units: 300 pixels at a scale of
    // 1.5 make 200 units.
    float widthUnits = mine.width / s.x;
    Vector2 bottomLeft = rootRect->ScreenToLocal({mine.x, mine.y});
    Vector2 topLeft = rootRect->ScreenToLocal({mine.x, mine.y + mine.height});
    // Both rooms leave a gap of 4 units to the canvas edge. On a canvas 720 high, a control from
    // 200 to 236 has 196 below and 480 above. Five rows of 36 need 180 and open below; ten need
    // 360 and open above.
    float roomBelow = bottomLeft.y - 4, roomAbove = rootRect->rect().height - topLeft.y - 4;
    bool below = totalUnits <= roomBelow || roomBelow >= roomAbove;
    // At least one row high, even with no options or too little room.
    float heightUnits = std::max(itemHeight, std::min(totalUnits, below ? roomBelow : roomAbove));
    GameObject* list = GameObject::Create("Dropdown List", root);
    auto& lr = EnsureRect(*list);
    lr.Place({0, 0}, {0, 0}, {widthUnits, heightUnits});
    lr.pivot = {0, 1};
    // The pivot is the list's top left corner, so opening above means raising it by the full
    // height to rest the list's bottom edge on the control.
    lr.anchoredPosition = below ? bottomLeft : Vector2{topLeft.x, topLeft.y + heightUnits};
    list->AddComponent<Image>()->color = listColor;
    list->AddComponent<RectMask>();
    GameObject* content = GameObject::Create("Content", &list->transform());
    auto& cr = EnsureRect(*content);
    cr.anchorMin = {0, 1};
    cr.anchorMax = {1, 1};
    cr.pivot = {0.5f, 1};
    cr.sizeDelta = {0, totalUnits};
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = &cr;
    // Show the chosen option.
    if (totalUnits > heightUnits) cr.anchoredPosition.y = std::min(float(value) * itemHeight, totalUnits - heightUnits);
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], &content->transform());
        // Rows hang from the top of the content, so row 2 at a height of 36 sits at -72.
        EnsureRect(*item).Place({0, 1}, {0, -itemHeight * float(i)}, {widthUnits, itemHeight});
        auto* bg = item->AddComponent<Image>();
        bg->color = int(i) == value ? itemColor * Color(0.9f, 0.93f, 1.f) : itemColor;
        int index = int(i);
        item->AddComponent<Button>()->onClick.AddListener([me, index] {
            if (!me) return;
            // Closing comes first so that a value listener finds the list closed and may open it
            // again; hiding afterwards would undo that.
            me->Hide();
            me->SetValue(index);
        });
        GameObject* label = GameObject::Create("Label", &item->transform());
        EnsureRect(*label).Stretch(10, 0, 10, 0);
        auto* t = label->AddComponent<Text>();
        if (translateOptions) t->SetKey(options[i]);
        else t->text = options[i];
        t->fontSize = listFontSize;
        t->color = textColor;
        t->alignment = TextAnchor::MiddleLeft;
        t->wrap = false;
        // The hit test must look through the label so that the click reaches the row's button.
        t->raycastTarget = false;
    }
    list_ = list;
}

void Dropdown::Hide()
{
    if (GameObject* l = list_.Get()) Destroy(l);
    if (GameObject* b = blocker_.Get()) Destroy(b);
    // Clearing the handles here makes IsExpanded false at once and a second Hide harmless.
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::Describe(TypeBuilder<Dropdown>& t)
{
    // The three colours are not in this table, so they are set from code.
    t.Base<Selectable>();
    t.Field("options", &Dropdown::options);
    t.Field("value", &Dropdown::value);
    t.Field("translateOptions", &Dropdown::translateOptions);
    t.Field("captionText", &Dropdown::captionText);
    t.Field("itemHeight", &Dropdown::itemHeight);
    t.Field("listFontSize", &Dropdown::listFontSize);
    t.Field("onValueChanged", &Dropdown::onValueChanged);
    t.Operation("Show", &Dropdown::Show);
    t.Operation("Hide", &Dropdown::Hide);
    t.Operation("RefreshShownValue", &Dropdown::RefreshShownValue);
}

}  // namespace plinthar
