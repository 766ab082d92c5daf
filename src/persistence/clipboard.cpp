#include "persistence/clipboard.h"

#include <algorithm>

#include "catalogue/button_info.h"
#include "catalogue/spawner.h"
#include "core/dialogs/dialogue_system.h"
#include "core/world/global_vars.h"
#include "core/world/menu_rows.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "core/world/world_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"
#include "tools/pin.h"
#include "tools/probes/item_links.h"

namespace plinthar {

namespace {

GameObject* TemplateNamed(const std::string& name)
{
    if (GlobalVars* vars = GlobalVars::Instance)
        if (GameObject* t = vars->FindItem(name)) return t;
    return Templates::Find(name);
}

GameObject* PinTemplate()
{
    GameObject* t = GlobalVars::Instance && GlobalVars::Instance->pin ? GlobalVars::Instance->pin.Get() : Templates::Find("Pin");
    return t && t->GetComponent<Pin>() ? t : nullptr;
}

}  // namespace

std::vector<CopiedItem>& Clipboard::items()
{
    static std::vector<CopiedItem> list;
    return list;
}

std::vector<CopiedPin>& Clipboard::pins()
{
    static std::vector<CopiedPin> list;
    return list;
}

int Clipboard::Copy() { return CopyItems(SelectedItems()); }

int Clipboard::CopyItems(const std::vector<GameObject*>& chosen)
{
    std::vector<GameObject*> selected;
    for (GameObject* go : chosen)
        if (go->GetComponent<PhysicalObject>() && TemplateNamed(go->name)) selected.push_back(go);
    if (selected.empty()) return 0;
    Vector2 middle;
    for (GameObject* go : selected) middle += Vector2(go->transform().position());
    middle = middle * (1.f / float(selected.size()));

    items().clear();
    pins().clear();
    for (GameObject* go : selected) {
        CopiedItem c;
        c.name = go->name;
        c.offset = Vector2(go->transform().position()) - middle;
        c.rotation = go->transform().rotation();
        c.scale = go->transform().localScale();
        if (auto* body = RigidbodyOf(*go)) c.bodyType = int(body->bodyType);
        if (auto* po = go->GetComponent<PhysicalObject>(); po && po->_renderer) {
            c.color = po->startColor;  // its own tint, not the selection's green
            c.tinted = true;
        }
        items().push_back(c);
    }
    // Pins come along when everything they hold was copied.
    for (Pin* pin : FindObjectsOfType<Pin>()) {
        std::vector<GameObject*> held = pin->PinnedItems();
        if (held.empty()) continue;
        const bool inside = std::all_of(held.begin(), held.end(), [&](GameObject* g) {
            return std::find(selected.begin(), selected.end(), g) != selected.end();
        });
        if (inside) pins().push_back({Vector2(pin->transform().position()) - middle, pin->pinType});
    }
    Log::Info("Copied " + std::to_string(items().size()) + " items");
    return int(items().size());
}

std::vector<GameObject*> Clipboard::Paste(Vector2 at)
{
    std::vector<GameObject*> out;
    Spawner* spawner = Spawner::Instance;
    for (const CopiedItem& c : items()) {
        GameObject* original = TemplateNamed(c.name);
        if (!original) {
            Log::Warning("Paste: no template for " + c.name + "; left out");
            continue;
        }
        const Vector2 p = at + c.offset;
        GameObject* go = Instantiate(original, {p.x, p.y, 0}, c.rotation);
        go->name = c.name;
        go->transform().SetLocalScale(c.scale);
        if (auto* body = RigidbodyOf(*go)) body->SetBodyType(RigidbodyType2D(c.bodyType));
        if (c.tinted)
            if (auto* sr = go->GetComponent<SpriteRenderer>()) sr->color = c.color;
        if (spawner) spawner->AddPlaced(go);
        out.push_back(go);
    }
    if (GameObject* original = PinTemplate())
        for (const CopiedPin& c : pins()) {
            const Vector2 p = at + c.offset;
            GameObject* go = Instantiate(original, {p.x, p.y, 0}, 0);
            go->name = "Pin";
            Pin* pin = go->GetComponent<Pin>();
            pin->saveLoaded = true;
            pin->pinType = c.kind;
            if (spawner) spawner->AddPlaced(go);
        }
    return out;
}

void Clipboard::Update()
{
    if (DialogueSystem::isDialogueActive) return;
    const bool ctrl = Input::GetKey("Left Ctrl") || Input::GetKey("Right Ctrl");
    if (!ctrl) return;
    if (Input::GetKeyDown("C")) Copy();
    if (Input::GetKeyDown("V") && !items().empty()) Paste(Input::pointerWorldPosition());
}

void Clipboard::AddToWorldScene()
{
    WorldController* world = WorldController::Instance;
    if (!world || world->worldType == WorldType::MainMenu) return;
    if (!FindObjectOfType<Clipboard>(true)) GameObject::Create("Clipboard")->AddComponent<Clipboard>();
    // The buttons for touch, in the column under the help button.
    GameObject* help = nullptr;
    for (Canvas* c : FindObjectsOfType<Canvas>(true))
        if (c->gameObject().name == "HUD")
            if (Transform* t = c->transform().Find("HelpButton")) help = &t->gameObject();
    if (!help || help->transform().parent()->Find("CopyButton")) return;
    const RectTransform& from = *help->GetComponent<RectTransform>();
    const float side = from.sizeDelta.y;
    GameObject* hudCanvas = &help->transform().parent()->gameObject();
    for (int i = 0; i < 2; ++i) {
        GameObject* b = UiFactory::Button(hudCanvas, i == 0 ? "CopyButton" : "PasteButton", "", {1, 1}, {0, 0}, from.sizeDelta);
        RectTransform& rt = *b->GetComponent<RectTransform>();
        rt.anchorMin = from.anchorMin;
        rt.anchorMax = from.anchorMax;
        rt.pivot = from.pivot;
        rt.anchoredPosition = from.anchoredPosition - Vector2{0, float(i + 1) * (side + 8)};
        if (Transform* label = b->transform().Find("Label")) label->gameObject().SetActive(false);
        GameObject* icon = GameObject::Create("Icon", &b->transform());
        icon->layer = 5;
        EnsureRect(*icon).Stretch(side * 0.12f, side * 0.12f, side * 0.12f, side * 0.12f);
        auto* img = icon->AddComponent<Image>();
        img->sprite = i == 0 ? "Sprites/hud/Copy" : "Sprites/hud/Paste";
        img->raycastTarget = false;
        auto* info = b->AddComponent<ButtonInfo>();
        info->isTool = true;
        info->itemName = i == 0 ? "Copy" : "Paste";
        info->itemDescription = i == 0 ? "Copy the selected items" : "Paste the copied items in the middle of the view";
        Button* button = b->GetComponent<Button>();
        if (i == 0) {
            button->onClick.AddListener([] { Copy(); });
        } else {
            button->onClick.AddListener([] {
                if (items().empty()) return;
                Camera* cam = Camera::main();
                Paste(cam ? Vector2(cam->transform().position()) : Vector2{});
            });
        }
    }
}

void Clipboard::AddMenuRow()
{
    MenuRow row(MenuSlot::kSpare, "Copy");
    row.choices = {"Copy", "Paste"};
    row.choose = [](GameObject* item, const std::string& choice) {
        if (choice == "Copy") {
            if (!item) return;
            const std::vector<GameObject*> selection = SelectedItems();
            if (std::find(selection.begin(), selection.end(), item) != selection.end()) Copy();
            else CopyItems({item});
            return;
        }
        if (items().empty()) return;
        // Beside the item, so the copy does not land inside it.
        const Vector2 at = item ? Vector2(item->transform().position()) + Vector2{1.5f, 1.f} : Input::pointerWorldPosition();
        Paste(at);
    };
    MenuRows::Add(std::move(row));
}

void Clipboard::Describe(TypeBuilder<Clipboard>& t)
{
    (void)t;
}

}  // namespace plinthar
