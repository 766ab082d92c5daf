#pragma once
// Ready-made widgets in the game's look (docs/art-style.md, "User interface"),
// for layouts built by code. Each call creates the widget's objects under
// `parent`, placed with Place(anchor, position, size) in canvas units, and
// returns the widget's own object; its parts are named children ("Label",
// "Fill Area/Fill", "Handle Slide Area/Handle", "Viewport/Content", ...).
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace plinthar {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

namespace UiStyle {
inline constexpr Color ink = Color::Bytes(35, 39, 46);         // text and outlines
inline constexpr Color paper = Color::Bytes(245, 242, 235);    // panels
inline constexpr Color accent = Color::Bytes(232, 131, 58);    // buttons, fills, checks
inline constexpr Color muted = Color::Bytes(138, 144, 153);    // placeholders, disabled text
inline constexpr Color track = Color::Bytes(201, 206, 214);    // slider and scrollbar tracks
inline constexpr Color shade = Color::Bytes(20, 22, 26, 150);  // dimming behind dialogues
inline constexpr float fontSize = 22;                          // body text, canvas units
inline constexpr float titleSize = 30;
inline constexpr float controlHeight = 48;                     // the smallest touch target
inline constexpr const char* panelSprite = "Sprites/ui/panel";
inline constexpr const char* buttonSprite = "Sprites/ui/button";
inline constexpr const char* fieldSprite = "Sprites/ui/field";
inline constexpr const char* trackSprite = "Sprites/ui/track";
inline constexpr const char* fillSprite = "Sprites/ui/fill";
inline constexpr const char* knobSprite = "Sprites/ui/knob";
inline constexpr const char* checkSprite = "Sprites/ui/check";
inline constexpr const char* ringSprite = "Sprites/ui/ring";
inline constexpr const char* arrowSprite = "Sprites/ui/arrow";
}  // namespace UiStyle

namespace UiFactory {
/// A root canvas designed for 1280 x 720 that scales with the window.
GameObject* Canvas(const std::string& name, int sortingOrder = 0);
GameObject* Panel(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor, Vector2 position,
                  Vector2 size, float fontSize = UiStyle::fontSize);
GameObject* Button(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 position,
                   Vector2 size);
GameObject* Toggle(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor, Vector2 position,
                   Vector2 size);
GameObject* Slider(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   float min = 0, float max = 1, bool wholeNumbers = false);
GameObject* Dropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options, Vector2 anchor,
                     Vector2 position, Vector2 size);
GameObject* InputField(GameObject* parent, const std::string& name, const std::string& placeholder, Vector2 anchor,
                       Vector2 position, Vector2 size);
/// A list row `height` tall on a light panel, with a thumbnail frame of `thumbSize`
/// at its left (a plain frame until a picture is set on `thumbnail`).
GameObject* ThumbnailRow(Transform* parent, const std::string& name, float height, Vector2 thumbSize, Image*& thumbnail);
/// A vertical scroll view; rows go under "Viewport/Content", which lays them out in a column.
GameObject* ScrollView(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
/// The content object of a scroll view made by ScrollView.
GameObject* ScrollContent(GameObject* scrollView);
GameObject* Joystick(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, float diameter);
/// A label whose text is the translation of `key` (it follows the language).
Text* KeyedLabel(GameObject* parent, const std::string& name, const std::string& key, Vector2 anchor, Vector2 position,
                 Vector2 size, float fontSize = UiStyle::fontSize);
/// A text button whose label is the translation of `key`.
plinthar::Button* KeyedButton(GameObject* parent, const std::string& name, const std::string& key, Vector2 anchor, Vector2 position,
                    Vector2 size);
}  // namespace UiFactory

}  // namespace plinthar
