#pragma once
// Finding items in the catalogue: a search box whose list shows the cells whose
// title (in the language shown) holds the typed text, and a favourites tab the
// player fills with a right click or a long press on any cell. The favourites
// are stored in the preferences ("Favourites": template names, one a line).
#include <string>
#include <vector>

#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/pointer_event.h"

namespace plinthar {

class InputField;
class Inventory;
class Transform;
template <class T> class TypeBuilder;

class CatalogueSearch final : public Component {
public:
    static inline Published<CatalogueSearch> Instance;
    static constexpr const char* kFavouritesKey = "Favourites";
    static constexpr int kFavouritesTab = 10, kSearchTab = 11;  // the spawner's list indices

    Ref<InputField> input;
    Ref<Transform> favouritesPanel, searchPanel;  // where the two lists' cells go
    std::string query;                            // the text searched for now

    /// Shows the cells whose title holds `text` (any case) in the search list;
    /// an empty text closes the search and goes back to the first tab.
    void Search(const std::string& text);
    /// The catalogue records whose title in the current language holds `text`.
    std::vector<size_t> Matches(const std::string& text) const;

    static std::vector<std::string> Favourites();
    static bool IsFavourite(const std::string& prefabName);
    /// Adds or removes a favourite, stores the list and rebuilds the tab.
    void ToggleFavourite(const std::string& prefabName);
    void RefreshFavourites();
    void OpenFavourites();

    /// Lower case of a UTF-8 text, for Latin and Cyrillic letters.
    static std::string Fold(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<CatalogueSearch>& t);

private:
    Inventory* inventory() const;
    Routine FillFavourites();
};

/// On every catalogue cell: a right click, or a press held still, marks or
/// unmarks the cell's item as a favourite.
class FavouritePress final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kHoldSeconds = 0.6f;
    static constexpr float kStillPixels = 12;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void Update() override;
    static void Describe(TypeBuilder<FavouritePress>& t);

private:
    void Toggle();
    bool held_ = false;
    float heldFor_ = 0;
    Vector2 pressAt_;
};

}  // namespace plinthar
