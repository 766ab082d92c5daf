#pragma once
// The world to and from a SaveData record. Capture walks the running world in
// one frame; restore rebuilds it in a freshly loaded world scene before that
// scene's first frame. Items are matched back to their templates by name only
// (the name of every placed item is its template's); everything else by
// position or order.
//
// The state of a device that a save keeps is read and written by the name of
// its component and field (FireDamage.health, Activate.isEnabled ...), so a
// device folder that registers those fields is saved without touching this file.
#include <functional>
#include <string>
#include <vector>

#include "persistence/save_data.h"
#include "platform/core/routine.h"

namespace plinthar {

class GameObject;

/// What a restore could not bring back.
struct RestoreReport {
    std::vector<std::string> missingTemplates;  // item, person and debris names this build has no template for
    int restoredItems = 0;
    int restoredPersons = 0;
    std::vector<GameObject*> made;  // items, persons, pins and cables, in that order
};

class SaveHandler {
public:
    /// The record captured into last, or the one to restore from.
    static SaveData& data();
    /// A load is requested or in progress: raised before the world scene loads,
    /// lowered when the restore ends.
    static bool& load();
    /// The name of the save being captured (the thumbnail goes beside it).
    static std::string& saveName();

    /// Dresses a restored item that was built from a custom item file (named
    /// without ".item"); set by the custom items' loader. Without it such an
    /// item comes back as its plain sample.
    static inline std::function<void(GameObject& item, const std::string& itemFile)> restoreCustom;

    /// Captures the running world into `out`.
    static void GetValues(SaveData& out, const std::string& name, const std::vector<std::string>& tags, bool campaign);
    /// Rebuilds the world from data(): stops time, restores the camera, items,
    /// persons and debris, lowers load() and logs "Load completed".
    static RestoreReport Load();
    /// Captures the chosen items, the people of any chosen body part, and the
    /// pins and cables that join only what was chosen (no camera or debris).
    static void CaptureSelection(SaveData& out, const std::vector<GameObject*>& selection);
    /// Makes what `d` holds in the running world, moved by `shift`.
    static RestoreReport Restore(const SaveData& d, Vector3 shift);
    /// Writes the thumbnail of saveName() once the current frame has been drawn;
    /// started on a component that lives for the frame (the save manager).
    static Routine MakeCapture();
};

}  // namespace plinthar
