#pragma once
// Building, opening and closing the context menu. The entries are the rows of
// the menu table (core/world/menu_rows.h), one per slot; the Manager's menu
// methods live in context_menu.cpp.
namespace plinthar {

class GameObject;
class Text;

/// Size of the menu built by code, in canvas units.
struct ContextMenuLayout {
    static constexpr float kRowHeight = 52;
    static constexpr float kWidth = 260;
    static constexpr float kHeight = 420;
};

/// The label of a menu entry or window button: its child "Label", else the
/// first text under its first child; null for none.
Text* EntryLabel(GameObject* entry);

}  // namespace plinthar
