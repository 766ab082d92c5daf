#pragma once
// Driving a test world as a player does: the pointer in world units or screen
// pixels, keys, buttons found by their object path; and finding the objects a
// test checks by name or path. Every fixture's press, click and key helpers
// come from here.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "support/test_world.h"

namespace plinthar::test {

// ---- the primary pointer: each call runs the frames that let the world see it ----
/// Moves to the world point and holds the button down (one frame).
void PressAt(TestWorld& world, Vector2 at);
/// Moves to the world point, then runs `frames` frames.
void MoveTo(TestWorld& world, Vector2 at, int frames = 1);
/// Lets the button go (one frame).
void Release(TestWorld& world);
/// A press and its release at the world point (two frames).
void Tap(TestWorld& world, Vector2 at);
/// The same in screen pixels.
void PressScreen(TestWorld& world, Vector2 px);
void MoveScreen(TestWorld& world, Vector2 px, int frames = 1);

/// A key pressed for one frame and let go for one.
void PressKey(TestWorld& world, const char* name);

// ---- finding what to press and what to check ----
/// "Root/Child/Leaf": the root among the canvases first (a canvas and a manager
/// object may share a name), then among the scene's objects.
GameObject* FindByPath(const std::string& path);
/// Presses the button at `path` as a click does; a missing object or button is a failure.
void ClickButton(const std::string& path);
/// The object at `path` exists and is active in the hierarchy.
bool Shown(const std::string& path);
/// The first scene object named `name` that is not being destroyed, or nullptr.
GameObject* FindNamed(const std::string& name);
/// Every scene object named `name` (children included) that is not being destroyed.
std::vector<GameObject*> Named(const std::string& name);
int CountNamed(const std::string& name);
/// Children of `parent` named `name` that are not being destroyed.
int CountNamedUnder(const GameObject& parent, const std::string& name);

// ---- building ----
/// A UI box whose lower-left corner is at `pos` (pixels) inside `parent`, with an image unless `image` is false.
GameObject* UiBox(GameObject& parent, const std::string& name, Vector2 pos, Vector2 size, bool image = true);
/// A box body: dynamic of `mass`, or a static collider when `mass` is 0.
GameObject* BodyBox(const std::string& name, Vector2 pos, Vector2 size, float mass = 1);

}  // namespace plinthar::test
