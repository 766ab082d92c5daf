#pragma once
// What every drawn component shares: a sorting layer and an order inside it,
// a material and the mask interaction.
//
// Drawing order: sorting layer (in the order of SortingLayers), then
// sortingOrder, then the order the renderers were created in. Position z
// never changes the order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

template <class T> class TypeBuilder;
class Material;

enum class SpriteMaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

/// The named sorting layers, back to front: Background, Default, Items, Living,
/// Effects, Foreground unless set otherwise. "Default" always exists.
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    static void Set(std::vector<std::string> names);
    /// Index of a layer from back to front; unknown names sort as "Default".
    static int ValueOf(const std::string& name);
};

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;                  // higher draws later, on top
    std::shared_ptr<Material> material;    // nullptr: the default sprite material
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    /// This renderer's own copy of its material, made on first use, so parameter
    /// changes ("_Fade") touch only it.
    Material& GetMaterialInstance();
    bool isVisible() const;  // enabled, active and with something to draw
    uint64_t creationIndex() const { return creationIndex_; }

    ~Renderer() override;
    static void Describe(TypeBuilder<Renderer>& t);

protected:
    Renderer();

private:
    uint64_t creationIndex_ = 0;
    bool ownsMaterial_ = false;
};

}  // namespace plinthar
