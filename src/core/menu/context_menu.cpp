// The Manager's context menu: built from the menu table, opened beside the
// pointer for one item, closed by a pan, its item going away or an entry.
#include "core/menu/context_menu.h"

#include <algorithm>
#include <cmath>

#include "core/camera/camera_move.h"
#include "core/menu/manager.h"
#include "core/world/context_menu_hooks.h"
#include "core/world/menu_rows.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"
#include "tools/probes/raycast_controller.h"

namespace plinthar {

Text* EntryLabel(GameObject* entry)
{
    if (!entry) return nullptr;
    // A child named "Label" that has no Text does not end the search; the first child is tried
    // next.
    if (Transform* label = entry->transform().Find("Label"))
        if (auto* t = label->gameObject().GetComponent<Text>()) return t;
    if (entry->transform().childCount() > 0) return entry->transform().GetChild(0)->gameObject().GetComponentInChildren<Text>(true);
    return nullptr;
}

// Builds the entries ahead of time and leaves the panel hidden. ShowContextMenu then only has to
// switch entries on or off, set labels and move the panel.
void Manager::BuildMenu()
{
    using L = ContextMenuLayout;
    GameObject* canvas = UiFactory::Canvas("Context Menu Canvas", 20);
    canvas->transform().SetParent(&transform(), false);
    GameObject* panel = UiFactory::Panel(canvas, "Context Menu", {0, 1}, {0, 0}, {L::kWidth, L::kHeight});
    // The pivot is the top left corner; the placing and clamping in ShowContextMenu count on that.
    if (auto* rt = panel->GetComponent<RectTransform>()) rt->pivot = {0, 1};
    GameObject* view = UiFactory::ScrollView(panel, "Entries", {0.5f, 0.5f}, {0, 0}, {L::kWidth - 16, L::kHeight - 16});
    contextScrollRect = view->GetComponent<ScrollRect>();
    if (contextScrollRect) contextScrollbar = contextScrollRect->verticalScrollbar;
    GameObject* content = UiFactory::ScrollContent(view);
    // Holds a place for empty slots too, so a slot number indexes this list directly.
    buttons.assign(kEntryCount, Ref<GameObject>());
    // The click handlers hold this Ref instead of a bare pointer, so a click after the Manager has
    // gone does nothing.
    Ref<Manager> self(this);
    for (int slot = 0; slot < kEntryCount; ++slot) {
        const MenuRow* row = MenuRows::At(slot);
        if (!row) continue;  // an empty slot
        GameObject* entry = nullptr;
        if (!row->choices.empty()) {
            // One button per choice, stacked in the entry's own panel.
            const float h = L::kRowHeight - 6;
            // Each choice takes its button and a gap of 4, plus 4 at the top: with a row height of
            // 52, h is 46 and three choices need 3 * 50 + 4 = 154. Their tops lie at -4, -54 and
            // -104.
            const float rowsHeight = float(row->choices.size()) * (h + 4) + 4;
            entry = UiFactory::Panel(content, row->key, {0, 1}, {0, 0}, {L::kWidth - 40, rowsHeight});
            float y = -4;
            for (const std::string& choice : row->choices) {
                GameObject* b = UiFactory::Button(entry, choice, choice, {0.5f, 1}, {0, y}, {L::kWidth - 56, h});
                if (Text* t = EntryLabel(b)) {
                    t->SetKey(choice);
                    t->wrap = false;  // a long row ("Без столкновений") shrinks onto its one line
                }
                b->GetComponent<Button>()->onClick.AddListener([self, slot, choice] {
                    if (!self) return;
                    // The item is read at the click, not when the menu is built, so one handler
                    // serves whichever item the menu was opened for.
                    MenuRows::Choose(slot, self->hitObject.Get(), choice);
                    // Tested again because the chosen action may have destroyed the Manager.
                    if (self) self->HideContextMenu();
                });
                y -= h + 4;
            }
        } else {
            entry = UiFactory::Button(content, row->key, row->key, {0, 1}, {0, 0}, {L::kWidth - 40, L::kRowHeight});
            if (Text* t = EntryLabel(entry)) {
                t->SetKey(row->key);
                t->wrap = false;
            }
            entry->GetComponent<Button>()->onClick.AddListener([self, slot] {
                if (!self) return;
                MenuRows::Run(slot, self->hitObject.Get());
                if (self) self->HideContextMenu();
            });
        }
        buttons[size_t(slot)] = entry;
    }
    advancedPanel = panel;
    panel->SetActive(false);
    // Conditional entries start hidden; ConfigureEntries shows those that suit the item.
    for (int i = MenuSlot::kFirstConditional; i < kEntryCount; ++i) ShowEntry(i, false);
}

void Manager::BuildFollowButton()
{
    GameObject* canvas = UiFactory::Canvas("Follow Canvas", 15);
    canvas->transform().SetParent(&transform(), false);
    GameObject* b = UiFactory::Button(canvas, "Stop Follow", "Stop Follow", {0.5f, 1}, {0, -40}, {220, 56});
    if (Text* t = EntryLabel(b)) t->SetKey("Stop Follow");
    Ref<Manager> self(this);
    b->GetComponent<Button>()->onClick.AddListener([self] {
        if (self) self->StopFollow();
    });
    followButton = b->GetComponent<Button>();
    b->SetActive(false);
}

Routine Manager::ContextMenu(Transform& item, Vector3 pressPosition)
{
    // Runs on the pressed item: after the wait only `s` and the Ref are trusted.
    Ref<Transform> held(&item);
    co_await WaitForSecondsRealtime(kHoldSeconds);
    Manager* m = Manager::s;
    if (!m || !held) co_return;
    // Measures how far the item itself, not the pointer, has moved in the plane. An item dragged
    // further than kHoldSlack during the hold gets no menu.
    Vector3 d = held->position() - pressPosition;
    if (std::sqrt(d.x * d.x + d.y * d.y) > kHoldSlack) co_return;
    if (ToolsHost::instance && ToolsHost::instance->isRopeLike) co_return;
    m->ShowContextMenu();
}

void Manager::ShowContextMenu()
{
    // A running campaign skips both the hit test and the choice of entries, so the panel opens
    // with the entries as they stand.
    if (!CampaignRunning()) {
        RaycastController::UseRaycast();
        const PointerHit& hit = RaycastController::hit;
        GameObject* item = hitObject.Get();
        if (!hit || !item) return;
        GameObject* under = &hit.transform->gameObject();
        GameObject* body = hit.rigidbody ? &hit.rigidbody->gameObject() : nullptr;
        // The new raycast must still meet the pressed item, either directly or through the
        // rigidbody of the collider hit, so a child collider counts as its body.
        if (under != item && body != item) return;
        if (contextScrollRect) contextScrollRect->SetVerticalNormalizedPosition(1);
        ConfigureEntries(*item);
    }
    if (!advancedPanel) return;
    advancedPanel->SetActive(true);
    if (auto* rt = advancedPanel->GetComponent<RectTransform>()) {
        // Beside the pointer, kept on the screen.
        using L = ContextMenuLayout;
        Vector2 p = Input::mousePosition();
        Vector2 scale = rt->ScreenScale();
        Vector2 size{L::kWidth * scale.x, L::kHeight * scale.y};
        Vector2 screen = Canvas::ScreenSize();
        p.x += 12 * scale.x;
        // At scale 1 on a screen 1280 wide, a pointer at 1200 gives 1212, which is pulled back to
        // 1280 - 260 = 1020. The inner max keeps the upper bound from falling below 0, as
        // std::clamp needs ordered bounds.
        if (screen.x > 0) p.x = std::clamp(p.x, 0.f, std::max(0.f, screen.x - size.x));
        // y is the panel's top edge and grows upwards, so it may not go below the menu's height:
        // at scale 1 a pointer at 300 moves to 420, and the bottom edge sits at 0.
        if (screen.y > 0) p.y = std::clamp(p.y, std::min(size.y, screen.y), screen.y);
        rt->SetPivotScreenPosition(p);
    }
    contextMenuOpened = true;
    menuItem = hitObject;
    // Remembers that there was an item, so a menuItem that becomes empty later can be told from a
    // menu opened without one.
    menuHasItem = bool(hitObject);
    if (cam) menuCameraAt = cam->transform().position();
}

void Manager::ConfigureEntries(GameObject& item)
{
    for (int slot = 0; slot < kEntryCount; ++slot) {
        const MenuRow* row = MenuRows::At(slot);
        if (!row) continue;
        // A row without a shows test suits every item.
        const bool shown = !row->shows || row->shows(item);
        // The label is worked out only for rows that are shown, so a label function never gets an
        // item its row has turned down.
        if (shown && row->label) SetLabel(slot, row->label(item));
        ShowEntry(slot, shown);
    }
}

void Manager::SetLabel(int entry, const std::string& key)
{
    if (entry < 0 || size_t(entry) >= translator.size()) return;
    if (Text* t = translator[size_t(entry)].Get()) t->SetKey(key);
}

// Slots out of range or without a button are ignored, so callers can loop over all slots.
void Manager::ShowEntry(int entry, bool on)
{
    if (entry < 0 || size_t(entry) >= buttons.size()) return;
    if (GameObject* b = buttons[size_t(entry)].Get()) b->SetActive(on);
}

std::string Manager::LabelOf(int entry) const
{
    if (entry < 0 || size_t(entry) >= translator.size()) return "";
    Text* t = translator[size_t(entry)].Get();
    if (!t) return "";
    // Prefers the key, which does not change with the language, and gives the plain text only when
    // there is no key.
    return t->localizationKey.empty() ? t->text : t->localizationKey;
}

bool Manager::EntryShown(int entry) const
{
    if (entry < 0 || size_t(entry) >= buttons.size()) return false;
    GameObject* b = buttons[size_t(entry)].Get();
    // An entry keeps its own active flag while the panel is closed, so both have to be checked.
    return b && b->activeSelf() && advancedPanel && advancedPanel->activeSelf();
}

void Manager::HideContextMenu()
{
    if (advancedPanel) advancedPanel->SetActive(false);
    AllowSelectAndDrag();
    contextMenuOpened = false;
    menuItem.Reset();
    menuHasItem = false;
    // The fixed entries come back for the next item (a running campaign keeps
    // its own choice); the conditional ones wait for an item they suit.
    const bool campaign = CampaignRunning();
    for (int slot = 0; slot < kEntryCount; ++slot) {
        const MenuRow* row = MenuRows::At(slot);
        // Rows without a shows test are left alone, since ConfigureEntries never hides them.
        if (slot >= MenuSlot::kFirstConditional) ShowEntry(slot, false);
        else if (row && row->shows && !campaign) ShowEntry(slot, true);
    }
}

// Returns whether a menu was open, so a caller can tell a closing call from one that did nothing.
bool Manager::CloseContextMenu()
{
    if (!advancedPanel || !advancedPanel->activeSelf()) return false;
    HideContextMenu();
    return true;
}

void Manager::HideFollowButton()
{
    if (followButton) followButton->gameObject().SetActive(false);
}

}  // namespace plinthar
