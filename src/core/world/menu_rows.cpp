/*
 * Keeps program-wide tables of menu rows by slot, and of mirrors and item edits by name. Adding
 * under a slot or name already in use replaces that entry. Mirrors and edits are tried in the
 * order their names were first added until one accepts the item, so that order decides between two
 * that would both take it.
 */
#include "core/world/menu_rows.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace plinthar {

std::array<MenuRow, MenuSlot::kCount>& MenuRows::Table()
{
    // Built on the first call, so rows can be added during static initialisation of other files,
    // whatever order that runs in.
    static std::array<MenuRow, MenuSlot::kCount> rows;
    return rows;
}

bool MenuRows::Add(MenuRow row)
{
    if (row.slot < 0 || row.slot >= MenuSlot::kCount) {
        Log::Error("Menu row \"" + row.key + "\" names slot " + std::to_string(row.slot) + ", which the menu does not have");
        return false;
    }
    const int slot = row.slot;
    Table()[size_t(slot)] = std::move(row);
    return true;
}

void MenuRows::Clear(int slot)
{
    if (slot >= 0 && slot < MenuSlot::kCount) Table()[size_t(slot)] = MenuRow();
}

const MenuRow* MenuRows::At(int slot)
{
    if (slot < 0 || slot >= MenuSlot::kCount) return nullptr;
    const MenuRow& row = Table()[size_t(slot)];
    // A row counts as present only when its stored slot equals its index, which Add ensures for
    // the rows it stores.
    return row.slot == slot ? &row : nullptr;
}

void MenuRows::Run(int slot, GameObject* item)
{
    if (const MenuRow* row = At(slot); row && row->action) row->action(item);
}

void MenuRows::Choose(int slot, GameObject* item, const std::string& choice)
{
    if (const MenuRow* row = At(slot); row && row->choose) row->choose(item, choice);
}

std::vector<std::pair<std::string, ItemMirrors::Mirror>>& ItemMirrors::List()
{
    static std::vector<std::pair<std::string, Mirror>> mirrors;
    return mirrors;
}

void ItemMirrors::Add(const std::string& name, Mirror mirror)
{
    for (auto& [n, m] : List())
        if (n == name) {
            // Replaced in place, so the mirror keeps its turn in the order Flip follows.
            m = std::move(mirror);
            return;
        }
    List().emplace_back(name, std::move(mirror));
}

void ItemMirrors::Flip(GameObject& item)
{
    // A mirror returns true to say it has handled the item, which ends the search and skips the
    // plain flip below.
    for (auto& [name, mirror] : List())
        if (mirror && mirror(item)) return;
    // Negates x alone: a scale of (2, 1, 1) becomes (-2, 1, 1), and a second flip restores it.
    Vector3 s = item.transform().localScale();
    item.transform().SetLocalScale({-s.x, s.y, s.z});
}

// Each edit type gets its own static list, so a value edit and a slider edit may share a name.
template <class E> std::vector<std::pair<std::string, E>>& ItemEdits::List()
{
    static std::vector<std::pair<std::string, E>> edits;
    return edits;
}

namespace {

template <class E> void AddNamed(std::vector<std::pair<std::string, E>>& list, const std::string& name, E edit)
{
    for (auto& [n, e] : list)
        if (n == name) {
            e = std::move(edit);
            return;
        }
    list.emplace_back(name, std::move(edit));
}

template <class E> const E* First(const std::vector<std::pair<std::string, E>>& list, GameObject& item)
{
    // The result points into the list, and adding a new name may move its elements, so use it
    // before any further Add.
    for (const auto& [name, e] : list)
        if (e.takes && e.takes(item)) return &e;
    return nullptr;
}

}  // namespace

void ItemEdits::AddValue(const std::string& name, ValueEdit edit) { AddNamed(List<ValueEdit>(), name, std::move(edit)); }
void ItemEdits::AddSlider(const std::string& name, SliderEdit edit) { AddNamed(List<SliderEdit>(), name, std::move(edit)); }
const ValueEdit* ItemEdits::ValueFor(GameObject& item) { return First(List<ValueEdit>(), item); }
const SliderEdit* ItemEdits::SliderFor(GameObject& item) { return First(List<SliderEdit>(), item); }

}  // namespace plinthar
