/*
 * Fills two extra catalogue grids, one with search results and one with favourites, using cells
 * the inventory makes on request. Typed text goes through Search and Matches, which compare
 * case-folded titles, and the spawner is then switched to the search tab. Favourites are kept in
 * the player preferences as prefab names, one to a line, and a change rewrites that string and
 * rebuilds the grid. FavouritePress turns a right click or a long still press on a cell into such
 * a change.
 */
#include "catalogue/catalogue_search.h"

#include <algorithm>

#include "catalogue/cell.h"
#include "catalogue/inventory.h"
#include "catalogue/spawner.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/input_field.h"

namespace plinthar {

namespace {

// Appends code point `cp` as UTF-8.
void Put(std::string& out, uint32_t cp)
{
    // Handles code points up to 0xFFFF, in one to three bytes. For example 0x434 becomes the two
    // bytes D0 B4.
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Empty lines are dropped, so the newline that ends the stored list does not produce an empty
// name: "a\n\nb\n" gives a and b.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

}  // namespace

// Lowercases ASCII and Cyrillic capitals so that titles and queries compare without regard to
// case. Both sides must go through it before they are compared.
std::string CatalogueSearch::Fold(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            uint32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            // The capitals lie in two rows with different distances to their small letters: 0x414
            // becomes 0x434, while 0x401 becomes 0x451.
            if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;        // А..Я
            else if (cp >= 0x400 && cp <= 0x40F) cp += 0x50;   // Ё and the others of that row
            Put(out, cp);
            i += 2;
            continue;
        }
        // Longer sequences are copied byte by byte and so come out unchanged.
        out += text[i++];  // anything else as it is
    }
    return out;
}

Inventory* CatalogueSearch::inventory() const { return Inventory::inventory.Get(); }

void CatalogueSearch::Awake() { Instance.Publish(this); }

void CatalogueSearch::OnDestroy() { Instance.Withdraw(this); }

void CatalogueSearch::Start()
{
    if (InputField* f = input.Get()) {
        // The listener holds a Ref and tests it, so a text change after this component is gone
        // does nothing.
        Ref<CatalogueSearch> self = this;
        f->onValueChanged.AddListener([self](const std::string& text) {
            if (self) self->Search(text);
        });
    }
    StartRoutine(FillFavourites());
}

Routine CatalogueSearch::FillFavourites()
{
    co_await NextFrame{};  // once the catalogue has made its cells
    RefreshFavourites();
}

// Returns item indexes in inventory order. A blank query returns none; without that check an empty
// needle would be found in every title.
std::vector<size_t> CatalogueSearch::Matches(const std::string& text) const
{
    std::vector<size_t> out;
    const Inventory* inv = inventory();
    const std::string needle = Fold(Trim(text));
    if (!inv || needle.empty()) return out;
    for (size_t i = 0; i < inv->items.size(); ++i) {
        const Item& rec = inv->items[i];
        if (!inv->CellOf(i)) continue;  // records left out of the catalogue
        // A tagged item is searched by its text in the inventory, others by their plain name. If
        // that is empty, the prefab name stands in, so the item can still be found.
        std::string title = rec.localizationTag.empty() ? rec.itemName : inv->TextFor(rec.localizationTag, false);
        if (title.empty()) title = rec.prefabName;
        if (Fold(title).find(needle) != std::string::npos) out.push_back(i);
    }
    return out;
}

void CatalogueSearch::Search(const std::string& text)
{
    query = text;
    Inventory* inv = inventory();
    if (!inv || !searchPanel) return;
    // Old results are removed first, since this runs on each change of the text and cells would
    // otherwise pile up.
    inv->ClearExtraCells(searchPanel.Get());
    if (Trim(text).empty()) {
        // Clearing the box goes back to the first tab only from the search results; a player on
        // another tab stays there.
        if (Spawner::Instance && Spawner::Instance->openTab() == kSearchTab) Spawner::Instance->OpenTab(0);
        return;
    }
    for (size_t i : Matches(text)) inv->MakeCellIn(i, searchPanel.Get());
    if (Spawner::Instance && Spawner::Instance->openTab() != kSearchTab) Spawner::Instance->OpenTab(kSearchTab);
}

std::vector<std::string> CatalogueSearch::Favourites() { return Lines(PlayerPrefs::GetString(kFavouritesKey)); }

bool CatalogueSearch::IsFavourite(const std::string& prefabName)
{
    const std::vector<std::string> all = Favourites();
    return std::find(all.begin(), all.end(), prefabName) != all.end();
}

// A name that is already listed is removed, otherwise it is added at the end. From a, b, toggling
// a twice gives b, a, so the order can change.
void CatalogueSearch::ToggleFavourite(const std::string& prefabName)
{
    if (prefabName.empty()) return;
    std::vector<std::string> all = Favourites();
    auto it = std::find(all.begin(), all.end(), prefabName);
    if (it != all.end()) all.erase(it);
    else all.push_back(prefabName);
    std::string stored;
    for (const std::string& n : all) stored += n + "\n";
    PlayerPrefs::SetString(kFavouritesKey, stored);
    RefreshFavourites();
}

void CatalogueSearch::RefreshFavourites()
{
    Inventory* inv = inventory();
    if (!inv || !favouritesPanel) return;
    inv->ClearExtraCells(favouritesPanel.Get());
    for (const std::string& name : Favourites()) {
        const int index = inv->IndexOf(name);
        // Names with no cell in this catalogue are skipped but stay in the preferences.
        if (index >= 0 && inv->CellOf(size_t(index))) inv->MakeCellIn(size_t(index), favouritesPanel.Get());
    }
}

void CatalogueSearch::OpenFavourites()
{
    if (Spawner::Instance) Spawner::Instance->OpenTab(kFavouritesTab);
}

void CatalogueSearch::Describe(TypeBuilder<CatalogueSearch>& t)
{
    t.Field("input", &CatalogueSearch::input);
    t.Field("favouritesPanel", &CatalogueSearch::favouritesPanel);
    t.Field("searchPanel", &CatalogueSearch::searchPanel);
    t.Operation("OpenFavourites", &CatalogueSearch::OpenFavourites);
}

// ---- FavouritePress ------------------------------------------------------------------------------

void FavouritePress::Toggle()
{
    // Ends the press first, so holding on past the limit does not toggle again on each following
    // frame.
    held_ = false;
    Cell* cell = GetComponent<Cell>();
    if (!cell || !cell->itemPrefab || !CatalogueSearch::Instance) return;
    CatalogueSearch::Instance->ToggleFavourite(cell->itemPrefab->name);
}

void FavouritePress::OnPointerDown(const PointerEventData& e)
{
    if (e.button == PointerButton::Right) {
        Toggle();
        return;
    }
    if (e.button != PointerButton::Left) return;
    // A left press only starts the timer here; Update decides whether it becomes a long press.
    held_ = true;
    heldFor_ = 0;
    pressAt_ = e.position;
}

void FavouritePress::OnPointerUp(const PointerEventData&) { held_ = false; }

void FavouritePress::Update()
{
    if (!held_) return;
    // The press goes on while the mouse button or a finger is down, still.
    const bool touch = Input::touchCount() > 0;
    const bool down = touch || Input::GetMouseButton(0);
    // While a finger is down its position is used, otherwise the mouse's. This must be in the same
    // screen coordinates as pressAt_ for the distance test below.
    const Vector2 at = touch ? Input::GetTouch(0).position : Input::mousePosition();
    if (!down || (at - pressAt_).magnitude() > kStillPixels) {
        held_ = false;  // let go, or the press became a drag
        return;
    }
    // Unscaled time lets a long press complete even when the game's time scale is zero.
    heldFor_ += Time::unscaledDeltaTime();
    if (heldFor_ >= kHoldSeconds) Toggle();
}

void FavouritePress::Describe(TypeBuilder<FavouritePress>&) {}

}  // namespace plinthar
