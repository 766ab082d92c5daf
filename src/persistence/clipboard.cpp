/*
 * Turns the copy and paste keys into a capture and a restore of the selection. Update calls Copy,
 * which fills one record shared by the whole process, and Paste, which restores from it shifted to
 * the pointer. Paste makes nothing until a Copy has succeeded.
 */
#include "persistence/clipboard.h"

#include <algorithm>

#include "catalogue/spawner.h"
#include "core/dialogs/dialogue_system.h"
#include "core/world/global_vars.h"
#include "core/world/physical_object.h"
#include "core/world/selecting.h"
#include "core/world/world_controller.h"
#include "persistence/save_handler.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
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

// Hands out the live record: a change made through it reaches the next paste, while `middle` and
// `any` stay as Copy left them.
SaveData& Clipboard::copied() { return TheCopy().data; }

int Clipboard::Copy()
{
    std::vector<GameObject*> selected = SelectedItems();
    SaveData d;
    SaveHandler::CaptureSelection(d, selected);
    const int count = int(d.savedPrefab.size() + d.savedAndroidData.size());
    // Leaving before TheCopy() is touched is what keeps the old copy; pins and cables don't count.
    if (count == 0) return 0;
    // A paste centres the copy on the pointer.
    Vector3 middle;
    for (const Vector3& p : d.savedPosition) middle = middle + p;
    for (const AndroidData& a : d.savedAndroidData) middle = middle + a.savedHumanPosition;
    // Items at x 2 and 6 give middle 4; a paste at x 10 shifts by 6, to 8 and 12.
    middle = middle * (1.f / float(count));
    // With z zero here and in Paste's target, the shift leaves depth alone.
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
    // Relies on `made` listing items and people first; whatever follows goes to the spawner but
    // isn't returned.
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
    // A second Clipboard would answer the same key press and paste twice.
    if (!FindObjectOfType<Clipboard>(true)) GameObject::Create("Clipboard")->AddComponent<Clipboard>();
}

void Clipboard::Describe(TypeBuilder<Clipboard>& t)
{
    (void)t;
}

}  // namespace plinthar
