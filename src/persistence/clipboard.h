#pragma once
// Copy and paste of the area selection. Ctrl+C copies the selected items and
// the pins that join only selected items; Ctrl+V places copies around the
// pointer, as often as wanted and also in another world of the same session.
// Each pasted item and pin goes onto the undo list.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class GameObject;
template <class T> class TypeBuilder;

struct CopiedItem {
    std::string name;   // the template it is a copy of
    Vector2 offset;     // from the middle of the copied items
    float rotation = 0;
    Vector3 scale{1, 1, 1};
    int bodyType = 0;
    Color color;
    bool tinted = false;
};

struct CopiedPin {
    Vector2 offset;
    std::string kind;
};

class Clipboard final : public Component {
public:
    /// What was copied last; it outlives scene loads.
    static std::vector<CopiedItem>& items();
    static std::vector<CopiedPin>& pins();
    /// Copies the current selection; returns how many items were copied (0 keeps the old copy).
    static int Copy();
    /// Copies these items; returns how many were copied (0 keeps the old copy).
    static int CopyItems(const std::vector<GameObject*>& chosen);
    /// The context menu's Copy and Paste row: Copy takes the selection when the
    /// item is in it, else the item alone; Paste places the copy beside the item.
    static void AddMenuRow();
    /// Places the copy centred on `at`; returns the pasted items (missing templates are left out).
    static std::vector<GameObject*> Paste(Vector2 at);

    void Update() override;
    /// The clipboard of a world, and its Copy and Paste buttons on the HUD
    /// (under the help button; Paste places the copy in the middle of the view).
    static void AddToWorldScene();
    static void Describe(TypeBuilder<Clipboard>& t);
};

}  // namespace plinthar
