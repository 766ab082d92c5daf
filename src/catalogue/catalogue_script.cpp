/*
 * Lets automation scripts work the catalogue. The tab, mode and undo commands call the spawner or
 * inventory directly, while pick, drag and favourite go through the UI system as a player's input
 * would. Those three first use PrepareCell to open the item's tab and scroll its cell into view,
 * because they act on the cell where it lies on screen. A command that fails returns false with a
 * message in error.
 */
#include "catalogue/catalogue_script.h"

#include <cstdlib>

#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "platform/core/parse.h"
#include "platform/core/engine.h"
#include "platform/core/script_commands.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_system.h"

namespace plinthar {

namespace {

// Listed by the spawner's tab index, not by category value; TabOf converts between the two.
const char* const kTabNames[9] = {"Props", "Entity", "Energy", "Weapon", "Food", "Pyrotechnics", "Medicine", "Vehicle", "Cloth"};

// The spawner's tab of a category (Fluid has none).
int TabOf(category c)
{
    // Leaving out Fluid moves the later categories down by one: category 6 is tab 5 and category 9
    // is tab 8.
    int n = int(c);
    if (n < 0 || n > 9 || c == category::Fluid) return -1;
    return n < 5 ? n : n - 1;
}

// Writes out only on success; on failure the caller's value is left as it was.
bool ParseFloat(const std::string& s, float& out)
{
    auto v = plinthar::ParseFloat(s);
    if (v) out = *v;
    return v.has_value();
}

// Scrolls the cell's grid so that the whole cell is in view.
void ScrollIntoView(Cell& cell, UISystem& ui)
{
    // Opening a tab changes the layout, so it is brought up to date before any screen rectangle is
    // read.
    ui.Layout();
    ScrollRect* scroll = cell.gameObject().GetComponentInParent<ScrollRect>();
    auto* cellRect = cell.GetComponent<RectTransform>();
    if (!scroll || !scroll->content || !cellRect) return;
    RectTransform* view = scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<RectTransform>();
    if (!view) return;
    Rect c = scroll->content->ScreenRect(), v = view->ScreenRect(), r = cellRect->ScreenRect();
    float range = c.height - v.height;
    // Content that fits needs no scrolling, and returning here also avoids dividing by zero below.
    if (range <= 0) return;
    float fromTop = (c.y + c.height) - (r.y + r.height);  // pixels from the content's top to the cell's top
    // Leaves 8 pixels above the cell where possible. With content 1000 high, a view of 400 and a
    // cell 350 from the top, d is 342 of a range of 600, which gives a position of 0.43, where 1
    // is the top.
    float d = std::clamp(fromTop - 8, 0.f, range);
    // Movement left over from an earlier scroll would carry the cell away again.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1 - d / range);
    // Callers read the cell's screen rectangle next, so the new scroll position has to be laid out
    // first.
    ui.Layout();
}

// Returns null with error set when the catalogue or the cell is missing. Use ui only after a
// non-null result.
Cell* PrepareCell(const std::string& name, UISystem*& ui, std::string& error)
{
    Inventory* inv = Inventory::inventory;
    Spawner* sp = Spawner::Instance;
    ui = UISystem::Current();
    if (!inv || !sp || !ui) {
        error = "the scene has no catalogue";
        return nullptr;
    }
    int index = inv->IndexOf(name);
    Cell* cell = index >= 0 ? inv->CellOf(size_t(index)) : nullptr;
    if (!cell) {
        error = "the catalogue has no cell for \"" + name + "\"";
        return nullptr;
    }
    int tab = TabOf(inv->items[size_t(index)].itemCategory);
    if (sp->openTab() != tab) sp->OpenTab(tab);
    ScrollIntoView(*cell, *ui);
    return cell;
}

}  // namespace

bool RunCatalogueScriptCommand(const std::vector<std::string>& w, std::string& error)
{
    // The command word itself is w[0], so the sizes tested below count it too. A wrong number of
    // words falls through to the usage message.
    const std::string sub = w.size() > 1 ? w[1] : "";
    Spawner* sp = Spawner::Instance;
    if (sub == "tab" && w.size() == 3) {
        if (!sp) { error = "the scene has no spawner"; return false; }
        int tab = -1;
        for (int i = 0; i < Spawner::kTabCount; ++i)
            if ((i < 9 && w[2] == kTabNames[i]) || w[2] == std::to_string(i)) tab = i;
        if (tab < 0 || !sp->ListOfTab(tab)) { error = "no catalogue tab \"" + w[2] + "\""; return false; }
        sp->OpenTab(tab);
        return true;
    }
    if (sub == "mode" && w.size() == 3 && (w[2] == "0" || w[2] == "1")) {
        if (!Inventory::inventory) { error = "the scene has no catalogue"; return false; }
        Inventory::inventory->ChangeMode(w[2] == "1" ? 1 : 0);
        return true;
    }
    if (sub == "pick" && w.size() == 3) {
        UISystem* ui = nullptr;
        Cell* cell = PrepareCell(w[2], ui, error);
        if (!cell) return false;
        ui->ClickObject(cell->gameObject());
        return true;
    }
    if (sub == "drag" && w.size() == 5) {
        float x = 0, y = 0;
        if (!ParseFloat(w[3], x) || !ParseFloat(w[4], y)) { error = "catalogue drag NAME X Y"; return false; }
        UISystem* ui = nullptr;
        Cell* cell = PrepareCell(w[2], ui, error);
        if (!cell) return false;
        const int id = -4;  // the catalogue script's own pointer
        Vector2 start = cell->GetComponent<RectTransform>()->ScreenRect().center();
        Vector2 end = Input::WorldToScreen({x, y});
        ui->PointerMove(id, start);
        ui->PointerDown(id, start);
        const int steps = 10;
        // Moves in ten equal steps, so the drag passes through points between the cell and the
        // target instead of jumping; step 5 is halfway.
        for (int i = 1; i <= steps; ++i) ui->PointerMove(id, Vector2::Lerp(start, end, float(i) / steps));
        ui->PointerUp(id, end);
        ui->PointerGone(id);
        return true;
    }
    if (sub == "favourite" && w.size() == 3) {
        // A right click on the item's cell, as the player marks a favourite.
        UISystem* ui = nullptr;
        Cell* cell = PrepareCell(w[2], ui, error);
        if (!cell) return false;
        const int id = -4;
        const Vector2 at = cell->GetComponent<RectTransform>()->ScreenRect().center();
        // The id is negative, so ButtonInfo treats this pointer as one that can hover.
        ui->PointerMove(id, at);
        ui->PointerDown(id, at, PointerButton::Right);
        ui->PointerUp(id, at, PointerButton::Right);
        ui->PointerGone(id);
        return true;
    }
    if (sub == "undo" && w.size() == 2) {
        if (!sp) { error = "the scene has no spawner"; return false; }
        // With nothing to undo the command still succeeds, so a script carries on.
        if (Spawner::canDelete) sp->Undo();
        return true;
    }
    error = "catalogue tab TAB | mode 0|1 | pick NAME | drag NAME X Y | favourite NAME | undo";
    return false;
}

void RegisterCatalogueScriptCommands() { RegisterScriptCommand("catalogue", RunCatalogueScriptCommand); }

}  // namespace plinthar
