#pragma once
// The rows of the context menu. The menu has 25 fixed slots; each slot is
// filled by at most one row that says when it shows for an item, which label
// key it shows and what it does. The folder that owns a behaviour adds its row
// (the menu itself never reaches into people, animals or devices), with one
// call in its type-registration function:
//
//     MenuRows::Add({MenuSlot::kInspect, "Inspect", IsLiving, InspectLabel, Inspect});
//
// A row added again for the same slot replaces the earlier one, so adding is
// safe to repeat. A slot nobody fills stays an empty slot of the menu.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace plinthar {

class GameObject;

/// The slots of the menu, top to bottom.
struct MenuSlot {
    enum : int {
        kDelete = 0, kFreeze = 1, kActivate = 2, kFollow = 3, kGravity = 4, kResize = 5, kFlip = 6,
        kSetAngle = 7, kClose = 8, kCollision = 9, kSpare = 10, kValue = 11, kReverse = 12, kNextDisplay = 13,
        kNextVariant = 14, kComparatorMode = 15, kWalk = 16, kBloodPush = 17, kBloodPull = 18, kBloodStop = 19,
        kInspect = 20, kGraphicTimer = 21, kPoses = 22, kControlHuman = 23, kControlAnimal = 24,
    };
    static constexpr int kCount = 25;
    /// Slots from here on show only for the items they suit; the menu hides
    /// them again when it closes. The slots above stay in the menu.
    static constexpr int kFirstConditional = kValue;
};

struct MenuRow {
    using Shows = std::function<bool(GameObject& item)>;
    using Label = std::function<std::string(GameObject& item)>;
    using Action = std::function<void(GameObject* item)>;
    using Choose = std::function<void(GameObject* item, const std::string& choice)>;

    MenuRow() = default;
    MenuRow(int slot, std::string key, Shows shows = {}, Label label = {}, Action action = {})
        : slot(slot), key(std::move(key)), shows(std::move(shows)), label(std::move(label)), action(std::move(action))
    {
    }

    int slot = -1;      // its place in the menu (a MenuSlot)
    std::string key;    // the label key the entry is built with
    Shows shows;        // whether the row shows for this item; none: always
    Label label;        // the label key for this item while the row shows; none: `key`
    Action action;      // run by the entry on the menu's item (null when it went away)
    /// A row of several buttons (the poses): one per choice, each calls `choose`.
    std::vector<std::string> choices;
    Choose choose;
};

class MenuRows {
public:
    /// Puts a row into its slot, replacing the slot's earlier row. A row
    /// outside the slots is refused (false).
    static bool Add(MenuRow row);
    /// Empties a slot again.
    static void Clear(int slot);
    /// The row of a slot, or null for an empty slot.
    static const MenuRow* At(int slot);
    /// Runs the row's action of a slot on `item`; an empty slot does nothing.
    static void Run(int slot, GameObject* item);
    /// Runs one choice of a row of several buttons.
    static void Choose(int slot, GameObject* item, const std::string& choice);

private:
    static std::array<MenuRow, MenuSlot::kCount>& Table();
};

/// How an item is mirrored. A folder whose items mirror in their own way (a
/// person mirrors its whole body) adds a named mirror that returns true when
/// it took the item (adding a name again replaces it); anything no mirror
/// takes negates its local scale x.
class ItemMirrors {
public:
    using Mirror = std::function<bool(GameObject& item)>;
    static void Add(const std::string& name, Mirror mirror);
    static void Flip(GameObject& item);

private:
    static std::vector<std::pair<std::string, Mirror>>& List();
};

/// What the menu's value dialogue and slider window edit on an item. The
/// folder that owns a behaviour adds its edits under a name (adding a name
/// again replaces it); the first edit, in the order added, that takes an item
/// is the one its dialogue or slider uses.
struct ValueEdit {
    std::function<bool(GameObject& item)> takes;
    std::string title = "Enter value";  // the dialogue's title key
    std::string type = "value";         // "value": whole numbers only; "text": any text
    int limit = 5;                      // characters
    std::function<void(GameObject& item, int value)> number;              // a "value" entered
    std::function<void(GameObject& item, const std::string& text)> text;  // a "text" entered
};

/// A value the slider window sets ("Value" mode, beside resizing).
struct SliderEdit {
    std::function<bool(GameObject& item)> takes;
    float min = 0, max = 1;
    std::function<float(GameObject& item)> get;
    std::function<void(GameObject& item, float value)> set;
};

class ItemEdits {
public:
    static void AddValue(const std::string& name, ValueEdit edit);
    static void AddSlider(const std::string& name, SliderEdit edit);
    /// The edit that takes `item`, or null.
    static const ValueEdit* ValueFor(GameObject& item);
    static const SliderEdit* SliderFor(GameObject& item);

private:
    template <class E> static std::vector<std::pair<std::string, E>>& List();
};

}  // namespace plinthar
