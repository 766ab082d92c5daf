#include "catalogue/button_info.h"

#include <algorithm>

#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform.h"

namespace plinthar {

namespace {
GameObject* BoxOf(bool tool)
{
    Spawner* s = Spawner::Instance;
    if (!s) return nullptr;
    return tool ? s->toolInfoCell.Get() : s->infoCell.Get();
}

// Places the box's pivot at a screen point.
void PlaceAt(GameObject& box, Vector2 screen)
{
    auto* rt = box.GetComponent<RectTransform>();
    if (!rt) return;
    screen.x = ButtonInfo::ClampX(screen.x, Canvas::ScreenSize().x);
    RectTransform* parent = rt->parentRect();
    if (!parent) return;
    // anchoredPosition is measured from the anchor point of the parent rectangle.
    Rect pr = parent->rect();
    Vector2 local = parent->ScreenToLocal(screen);
    Vector2 anchorPoint{pr.x + pr.width * rt->anchorMin.x, pr.y + pr.height * rt->anchorMin.y};
    rt->anchoredPosition = local - anchorPoint;
    // Near the top or bottom edge (the tool bar) the box moves up or down to stay whole on screen.
    Rect r = rt->ScreenRect();
    float scale = rt->ScreenScale().y, screenHeight = Canvas::ScreenSize().y;
    if (scale <= 0) return;
    if (r.y < 0) rt->anchoredPosition.y -= r.y / scale;
    else if (r.y + r.height > screenHeight) rt->anchoredPosition.y -= (r.y + r.height - screenHeight) / scale;
}
}  // namespace

float ButtonInfo::ClampX(float x, float screenWidth) { return std::clamp(x, screenWidth / 7, screenWidth / 1.15f); }

void ButtonInfo::OnPointerEnter(const PointerEventData& e)
{
    if (e.pointerId >= 0) return;  // fingers have no hover
    GameObject* box = BoxOf(isTool);
    Spawner* s = Spawner::Instance;
    if (!box || !s) return;
    // A tool's plain name and help are keys of their own.
    std::string title = Text::Translate(itemName), text = itemDescription.empty() ? "" : Text::Translate(itemDescription);
    if (!localizationTag.empty()) {
        Inventory* inv = Inventory::inventory;
        title = inv ? inv->TextFor(localizationTag, false) : Text::Translate(localizationTag);
        text = inv ? inv->TextFor(localizationTag, true) : Text::TranslateDescription(localizationTag);
    }
    if (Text* t = (isTool ? s->toolName : s->itemName).Get()) t->text = title;
    if (Text* t = (isTool ? s->toolDescription : s->itemDescription).Get()) t->text = text;
    // A box without a description shrinks to its title line.
    if (auto* rt = box->GetComponent<RectTransform>()) rt->sizeDelta.y = text.empty() ? 50 : 120;
    box->SetActive(true);
    PlaceAt(*box, e.position);
    shown_ = true;
}

void ButtonInfo::OnPointerExit(const PointerEventData&)
{
    if (GameObject* b = BoxOf(false)) b->SetActive(false);
    if (GameObject* b = BoxOf(true)) b->SetActive(false);
    shown_ = false;
}

void ButtonInfo::Update()
{
    if (!shown_) return;
    GameObject* box = BoxOf(isTool);
    if (!box || !box->activeSelf()) { shown_ = false; return; }
    PlaceAt(*box, Input::mousePosition());
}

void ButtonInfo::OnDisable()
{
    if (shown_) OnPointerExit({});
}

void ButtonInfo::Describe(TypeBuilder<ButtonInfo>& t)
{
    t.Field("localizationTag", &ButtonInfo::localizationTag);
    t.Field("itemName", &ButtonInfo::itemName);
    t.Field("itemDescription", &ButtonInfo::itemDescription);
    t.Field("isTool", &ButtonInfo::isTool);
}

}  // namespace plinthar
