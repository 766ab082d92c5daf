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
#include "persistence/save_handler.h"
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

struct CopiedSelection {
    SaveData data;
    Vector3 middle;  // of the copied items and people
    bool any = false;
};

CopiedSelection& TheCopy()
{
    static CopiedSelection copy;
    return copy;
}

}  // namespace

SaveData& Clipboard::copied() { return TheCopy().data; }

int Clipboard::Copy() { return CopyItems(SelectedItems()); }

bool Clipboard::HasCopy() { return TheCopy().any; }

int Clipboard::CopyItems(const std::vector<GameObject*>& selected)
{
    SaveData d;
    SaveHandler::CaptureSelection(d, selected);
    const int count = int(d.savedPrefab.size() + d.savedAndroidData.size());
    if (count == 0) return 0;
    // A paste centres the copy on the pointer.
    Vector3 middle;
    for (const Vector3& p : d.savedPosition) middle = middle + p;
    for (const AndroidData& a : d.savedAndroidData) middle = middle + a.savedHumanPosition;
    middle = middle * (1.f / float(count));
    middle.z = 0;
    TheCopy().data = std::move(d);
    TheCopy().any = true;
    TheCopy().middle = middle;
    Log::Info("Copied " + std::to_string(count) + " items");
    return count;
}

std::vector<GameObject*> Clipboard::Paste(Vector2 at)
{
    std::vector<GameObject*> out;
    if (!TheCopy().any) return out;
    const Vector3 shift = Vector3{at.x, at.y, 0} - TheCopy().middle;
    RestoreReport report = SaveHandler::Restore(TheCopy().data, shift);
    if (!report.missingTemplates.empty()) {
        std::string names;
        for (const std::string& n : report.missingTemplates) names += (names.empty() ? "" : ", ") + n;
        Log::Warning("Paste: no template for " + names + "; left out");
    }
    Spawner* spawner = Spawner::Instance;
    const size_t things = size_t(report.restoredItems + report.restoredPersons);
    for (size_t i = 0; i < report.made.size(); ++i) {
        if (spawner) spawner->AddPlaced(report.made[i]);
        if (i < things) out.push_back(report.made[i]);
    }
    return out;
}

void Clipboard::Update()
{
    if (DialogueSystem::isDialogueActive) return;
    const bool ctrl = Input::GetKey("Left Ctrl") || Input::GetKey("Right Ctrl");
    if (!ctrl) return;
    if (Input::GetKeyDown("C")) Copy();
    if (Input::GetKeyDown("V")) Paste(Input::pointerWorldPosition());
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
