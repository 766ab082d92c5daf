#pragma once
// Copy and paste of the area selection. Ctrl+C copies the selected items, the
// people of any selected body part, and the pins and cables that join only
// what was copied; Ctrl+V places copies around the pointer, as often as wanted
// and also in another world of the same session. A copy is a small save: the
// same capture and restore as a world save, so whatever a save keeps of an
// item or a person, a paste keeps too. Each pasted thing goes onto the undo list.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace plinthar {

class GameObject;
struct SaveData;
template <class T> class TypeBuilder;

class Clipboard final : public Component {
public:
    /// What was copied last, as captured; it outlives scene loads.
    static SaveData& copied();
    /// Copies the current selection; returns how many items and people were copied (0 keeps the old copy).
    static int Copy();
    /// Places the copy centred on `at`; returns the pasted items and people (missing templates are left out).
    static std::vector<GameObject*> Paste(Vector2 at);

    void Update() override;
    static void AddToWorldScene();
    static void Describe(TypeBuilder<Clipboard>& t);
};

}  // namespace plinthar
