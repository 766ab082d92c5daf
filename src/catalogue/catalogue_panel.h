#pragma once
// The sandbox's catalogue panel, built by code: the category tabs, one grid of
// cells per tab in a scroll view, the cell template and the filler cells, the
// description bar and the hover information boxes. It fills in the inventory's
// panels and the spawner's lists and boxes.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class GameObject;
class Image;

/// A tab button of the catalogue, shown in the accent colour while its list is open.
class CatalogueTab final : public Component {
public:
    int tab = 0;              // the spawner's list index
    Ref<Image> background;
    void Update() override;
    static void Describe(TypeBuilder<CatalogueTab>& t);
};
class Inventory;
class Spawner;

/// Builds the panel on a new canvas named "Catalogue" and wires it to `inventory`
/// and `spawner` (which may be null). Returns the canvas.
GameObject* BuildCataloguePanel(Inventory& inventory, Spawner* spawner);

/// Number of filler cells that end every grid.
inline constexpr int kFillerCellsPerGrid = 3;

}  // namespace plinthar
