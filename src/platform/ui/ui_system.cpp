/*
 * Turns pointer, wheel and key input into calls on widget components, and walks the canvases to
 * paint them. Each frame BeginFrame advances tweens, applies layout and then reads input, so hits
 * are tested against the rectangles of that frame. A pointer event finds the topmost graphic under
 * the point, looks up its parents for an object that handles the event, and calls the handlers
 * there. What a pointer hovers, presses and drags is kept per pointer id between calls, while the
 * selected object is shared by all pointers. Painting and hit testing use the same canvas order
 * and the same frames, so what is seen on top is also what is hit.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_paint.h"

namespace plinthar {

namespace {

// Not owned; null while no system is running.
UISystem* g_current = nullptr;

// A canvas nested under another is reached by the walk of the outer one. Starting a second walk
// from it would paint and hit its widgets twice.
bool IsRoot(const Canvas& c)
{
    for (Transform* t = c.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

// What the walk over a widget tree needs of one object, found in one pass over
// its components (exact type checks first: they are much cheaper than casts).
struct NodeParts {
    const RectTransform* rect = nullptr;
    const RectMask* mask = nullptr;
    Graphic* graphics[8] = {};  // an object rarely has more than one
    int graphicCount = 0;
};

NodeParts PartsOf(const GameObject& go)
{
    NodeParts n;
    for (const auto& c : go.components()) {
        Component* comp = c.get();
        const std::type_info& t = typeid(*comp);
        if (t == typeid(Transform)) continue;
        // The match is on the exact type, so a class derived from RectTransform would not be
        // recognised here.
        if (t == typeid(RectTransform)) { n.rect = static_cast<RectTransform*>(comp); continue; }
        // A disabled mask is left out, so it neither clips the drawing nor limits hits.
        if (t == typeid(RectMask)) { if (comp->enabled()) n.mask = static_cast<RectMask*>(comp); continue; }
        Graphic* g = t == typeid(Image) ? static_cast<Image*>(comp) : t == typeid(Text) ? static_cast<Text*>(comp) : dynamic_cast<Graphic*>(comp);
        // Disabled and dying graphics are dropped here, which spares both walks the check.
        // Graphics after the eighth on one object are ignored.
        if (g && g->enabled() && !g->IsDestroying() && n.graphicCount < 8) n.graphics[n.graphicCount++] = g;
    }
    return n;
}

// The clipping rectangle a mask adds.
Rect MaskRect(const RectMask& m, const UiFrame& frame)
{
    // The padding is in the object's own units and shrinks the rectangle on all sides. A rectangle
    // 200 pixels wide with padding 10 at scale 2 loses 20 on each side and leaves 160. The size
    // stops at zero when the padding takes up everything.
    Rect r = frame.ScreenRect();
    float px = m.padding * std::abs(frame.scale.x), py = m.padding * std::abs(frame.scale.y);
    return {r.x + px, r.y + py, std::max(0.f, r.width - 2 * px), std::max(0.f, r.height - 2 * py)};
}

// Appends hits in painting order, parents before children, so the last entry is the topmost. The
// object's own graphics are tested before its mask, which therefore limits only the children.
void CollectHits(const GameObject& go, const UiFrame& parentFrame, bool isRoot, Vector2 p, std::vector<Graphic*>& out)
{
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    NodeParts n = PartsOf(go);
    // The canvas already comes with its finished frame, and an object without a RectTransform
    // passes its parent's frame on unchanged.
    UiFrame frame = isRoot || !n.rect ? parentFrame : n.rect->ChildFrame(parentFrame);
    if (n.graphicCount > 0) {
        Rect screen = frame.ScreenRect();
        for (int i = 0; i < n.graphicCount; ++i)
            if (n.graphics[i]->raycastTarget && n.graphics[i]->HitTest(p, screen)) out.push_back(n.graphics[i]);
    }
    // Nothing below a mask that does not contain the point can be hit.
    if (n.mask && !MaskRect(*n.mask, frame).Contains(p)) return;
    for (Transform* child : go.transform().children()) CollectHits(child->gameObject(), frame, false, p, out);
}

// Paints an object's own graphics, then its children inside its mask, then its overlays. `clip` is
// the area left by the masks above, or null when there are none.
void PaintNode(const GameObject& go, const UiFrame& parentFrame, bool isRoot, UiPainter& p, const Rect* clip)
{
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    NodeParts n = PartsOf(go);
    UiFrame frame = isRoot || !n.rect ? parentFrame : n.rect->ChildFrame(parentFrame);
    for (int i = 0; i < n.graphicCount; ++i) n.graphics[i]->Paint(p, frame);
    Rect mask;
    if (n.mask) {
        mask = MaskRect(*n.mask, frame);
        // The painter obeys only the innermost pushed rectangle, so the outer clip has to be
        // worked into it. Otherwise a nested mask could show content outside its parent's.
        if (clip) mask = Intersect(mask, *clip);
        p.PushClip(mask);
    }
    const Rect* inner = n.mask ? &mask : clip;
    for (Transform* child : go.transform().children()) PaintNode(child->gameObject(), frame, false, p, inner);
    // Overlays come after the children and before the clip is popped, so a caret lies over the
    // text and is still cut off by the mask.
    for (const auto& c : go.components()) {
        auto* o = dynamic_cast<IPostPaint*>(c.get());
        if (o && c->enabled() && !c->IsDestroying()) o->PaintOverlay(p);
    }
    if (n.mask) p.PopClip();
}

/// The first object from `go` up its parents with an enabled component of type I.
template <class I>
GameObject* HandlerObject(GameObject* go)
{
    // This lets a press on a button's label, which handles nothing itself, reach the button above
    // it. Disabled handlers are passed over, and the search goes on with the parents.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return &t->gameObject();
    return nullptr;
}

/// Calls `f` on every enabled component of type I on `go`, in component order
/// (a button and an animation on the same object both hear the press).
template <class I, class F>
bool Send(GameObject* go, F&& f)
{
    if (!go) return false;
    // The targets are gathered as weak references before the first call, because a handler may
    // destroy or disable components. Each one is checked again just before its turn.
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<I*>(c));
    return !targets.empty();
}

GameObject* TopObject(Vector2 p)
{
    auto hits = RaycastAll(p);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

}  // namespace

// ---- hit test and drawing ------------------------------------------------------------

std::vector<Canvas*> CanvasesInOrder(bool includeHidden)
{
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::All())
        if (IsRoot(*c) && (includeHidden || c->isActiveAndEnabled())) out.push_back(c);
    // The stable sort keeps canvases with equal sorting order in the sequence of Canvas::All, so
    // they do not swap places between frames.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> RaycastAll(Vector2 screenPoint)
{
    std::vector<Graphic*> out;
    for (Canvas* c : CanvasesInOrder()) CollectHits(c->gameObject(), RectTransform::CanvasFrame(*c), true, screenPoint, out);
    // Collected back to front and returned front to back, so the first entry is the one the user
    // sees on top.
    std::reverse(out.begin(), out.end());
    return out;
}

bool IsPointOverUi(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

void PaintAllCanvases(UiPainter& painter)
{
    for (Canvas* c : CanvasesInOrder()) PaintNode(c->gameObject(), RectTransform::CanvasFrame(*c), true, painter, nullptr);
}

// ---- the system -------------------------------------------------------------------------

UISystem* UISystem::Current() { return g_current; }

void SetCurrentUiSystem(UISystem* now, UISystem* leaving)
{
    // A system that goes away clears the entry only if it is still the current one. If B has
    // already replaced A, a late call with A as `leaving` changes nothing.
    if (!leaving || g_current == leaving) g_current = now;
}

void UISystem::BeginFrame()
{
    float real = Time::unscaledDeltaTime();
    // Only game time is scaled and capped. A hitch of 0.5 s with a maximum of 0.1 advances game
    // tweens by 0.1 and real-time tweens by the full 0.5.
    float game = std::min(real * Time::timeScale(), Time::maximumDeltaTime());
    Tween::Advance(game, real);
    Layout();
    if (readInput) ReadInput();
}

void UISystem::SceneUnloaded()
{
    // Objects of the old scene are gone; keep-alive objects may still be hovered.
    for (auto& [id, s] : pointers_) {
        std::erase_if(s.hovered, [](const Ref<GameObject>& r) { return !r; });
        // Press and drag are dropped without telling any handler, so a button still held does not
        // go on dragging in the new scene.
        s.data.pointerPress.Reset();
        s.data.pointerDrag.Reset();
        s.data.dragging = false;
    }
}

void UISystem::Layout()
{
    // Deeper groups first, so that a list sized by its rows is sized before its parent places it.
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (LayoutGroup* g : LayoutGroup::All()) {
        if (!g->isActiveAndEnabled()) continue;
        int depth = 0;
        for (Transform* t = g->transform().parent(); t; t = t->parent()) ++depth;
        // The depth is negated so that an ascending sort puts the deepest group first: -5 comes
        // before -2.
        groups.emplace_back(-depth, g);
    }
    std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, g] : groups) g->Apply();
}

// Creates the state on first use. The mouse is -1, scripts use ids below that, and fingers count
// from 0.
UISystem::PointerState& UISystem::State(int id)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        it = pointers_.emplace(id, PointerState{}).first;
        it->second.data.pointerId = id;
    }
    return it->second;
}

const PointerEventData* UISystem::pointer(int id) const
{
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// Answers from the hover found at the pointer's last update and does no new hit test, unlike
// IsPointOverUi.
bool UISystem::IsPointerOverUi(int id) const
{
    const PointerEventData* d = pointer(id);
    return d && d->pointerEnter;
}

// Stays true when the pointer slides off the widget, since it looks at where the press began. A
// press on a graphic without any handler counts too.
bool UISystem::IsPressHeldOnUi(int id) const
{
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.down && it->second.data.rawPointerPress;
}

// Compares the old chain of objects, from the hovered one up to the root, with the new one and
// reports only the differences. Moving from one button to its neighbour in the same panel exits
// the first and enters the second, while the panel and the canvas hear nothing.
void UISystem::UpdateHover(PointerState& s, GameObject* top)
{
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent()) chain.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& v, const Ref<GameObject>& r) {
        return std::find(v.begin(), v.end(), r) != v.end();
    };
    s.data.pointerEnter = top;
    // Leave from the deepest object outward, enter from the outermost inward.
    std::vector<Ref<GameObject>> old = std::move(s.hovered);
    // Stored before any handler runs, so a handler that asks for a hover update is compared with
    // the new chain.
    s.hovered = chain;
    for (const auto& r : old) {
        GameObject* go = r.Get();
        if (!go || contains(chain, r)) continue;
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && !c->IsDestroying()) c->OnPointerExit(s.data);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* go = it->Get();
        if (!go || contains(old, *it)) continue;
        for (const auto& c : go->components())
            if (c->isActiveAndEnabled() && !c->IsDestroying()) c->OnPointerEnter(s.data);
    }
}

// Hover is updated on every move, but the drag part runs only while the pointer is down on
// something that can be dragged.
void UISystem::PointerMove(int id, Vector2 position)
{
    PointerState& s = State(id);
    PointerEventData& d = s.data;
    d.delta = position - d.position;
    d.position = position;
    d.used = false;
    UpdateHover(s, TopObject(position));
    if (!s.down) return;

    GameObject* dragGo = d.pointerDrag.Get();
    if (!dragGo) return;
    if (!d.dragging) {
        float threshold = dragThreshold * Canvas::UiScale();
        // Squared lengths save a square root. The threshold grows with the UI scale: 10 at scale 2
        // needs 20 pixels, compared here as 400.
        if ((position - d.pressPosition).sqrMagnitude() < threshold * threshold) return;
        d.dragging = true;
        // A drag is never also a click (a catalogue cell dragged into the world is not selected too).
        d.eligibleForClick = false;
        Send<IBeginDragHandler>(dragGo, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag taken over by something other than the pressed control cancels the press.
        if (d.pointerPress.Get() != dragGo) {
            Send<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.pointerPress.Reset();
        }
    }
    // Read again instead of reusing dragGo, because the begin-drag handlers may have destroyed the
    // object.
    Send<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void UISystem::RefreshHover(int id)
{
    auto it = pointers_.find(id);
    if (it != pointers_.end()) UpdateHover(it->second, TopObject(it->second.data.position));
}

void UISystem::PointerDown(int id, Vector2 position, PointerButton button)
{
    PointerState& s = State(id);
    PointerEventData& d = s.data;
    // Cleared so that the move below only updates position and hover. With the flag still set, the
    // jump to the new position could count as a drag.
    s.down = false;
    d.button = button;
    PointerMove(id, position);
    // The way to the press position is not part of any drag.
    d.delta = {};
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.dragging = false;
    s.down = true;

    GameObject* top = d.pointerEnter.Get();
    d.rawPointerPress = top;

    // Focus follows the press: pressing anything but the focused field drops its focus.
    GameObject* selectGo = HandlerObject<ISelectHandler>(top);
    if (selectGo != selected_.Get()) SetSelected(selectGo);

    // The press goes to the first object that takes presses, or else clicks.
    GameObject* pressGo = HandlerObject<IPointerDownHandler>(top);
    // An object that takes only clicks is still remembered as pressed, because PointerUp compares
    // it with the object under the release.
    if (pressGo) Send<IPointerDownHandler>(pressGo, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else pressGo = HandlerObject<IPointerClickHandler>(top);

    double now = Time::unscaledTimeAsDouble();
    if (pressGo && pressGo == d.pointerPress.Get() && now - d.clickTime < doubleClickSeconds) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressGo;

    // Looked up separately from the press, so the button pressed and the list dragged can be
    // different objects.
    d.pointerDrag = HandlerObject<IDragHandler>(top);
}

void UISystem::PointerUp(int id, Vector2 position, PointerButton button)
{
    PointerState& s = State(id);
    PointerEventData& d = s.data;
    d.button = button;
    // Done while the pointer still counts as down, so the last stretch of a drag reaches its
    // handlers.
    if (d.position != position) PointerMove(id, position);
    // Cleared before PointerGone is called below, which would otherwise call PointerUp again.
    s.down = false;
    GameObject* top = d.pointerEnter.Get();

    Send<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickGo = HandlerObject<IPointerClickHandler>(top);
    // A click needs press and release to resolve to the same object, with no drag in between.
    // Pressing one button and letting go over another clicks neither.
    if (clickGo && d.eligibleForClick && clickGo == d.pointerPress.Get()) {
        Send<IPointerClickHandler>(clickGo, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.dragging) {
        Send<IDropHandler>(HandlerObject<IDropHandler>(top), [&](IDropHandler& h) { h.OnDrop(d); });
    }
    // Sent after the drop, so the drag source hears about the end once the target has had its
    // turn.
    if (d.dragging) Send<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });

    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.eligibleForClick = false;
    // A lifted finger hovers nothing.
    if (id >= 0) PointerGone(id);
}

void UISystem::PointerGone(int id)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    if (s.down) PointerUp(id, s.data.position, s.data.button);
    UpdateHover(s, nullptr);
    if (id >= 0) pointers_.erase(id);
}

// Wheel input belongs to the mouse pointer. The nearest handler from the hovered object upwards
// receives it, so an inner list scrolls before the one around it.
void UISystem::Scroll(Vector2 position, Vector2 wheelDelta)
{
    PointerState& s = State(-1);
    if (s.data.position != position) PointerMove(-1, position);
    s.data.scrollDelta = wheelDelta;
    Send<IScrollHandler>(HandlerObject<IScrollHandler>(s.data.pointerEnter.Get()), [&](IScrollHandler& h) { h.OnScroll(s.data); });
    // Reset so that later events of this pointer do not carry an old wheel movement.
    s.data.scrollDelta = {};
}

void UISystem::Key(const std::string& name, bool ctrl, bool shift)
{
    Send<IKeyHandler>(selected_.Get(), [&](IKeyHandler& h) { h.OnKey(name.c_str(), ctrl, shift); });
}

void UISystem::TypeText(const std::string& utf8)
{
    if (utf8.empty()) return;
    // The text reaches the handlers as a pointer into the caller's string, so one that needs it
    // after the call has to copy it.
    Send<IKeyHandler>(selected_.Get(), [&](IKeyHandler& h) { h.OnText(utf8.c_str()); });
}

void UISystem::SetSelected(GameObject* go)
{
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Changed before the handlers run, so a handler that selects the same object again returns at
    // the check above instead of recursing.
    selected_ = go;
    Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Send<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// Plays a whole click on `target` without a hit test, so it works on a widget that is covered or
// outside the window. Handlers see enter, down, up, click and exit in that order. Returns false
// when neither the object nor a parent takes presses or clicks.
bool UISystem::ClickObject(GameObject& target)
{
    const int id = -2;  // the script's own pointer, apart from the mouse and the fingers
    Vector2 centre;
    if (auto* rt = target.GetComponent<RectTransform>()) centre = rt->ScreenRect().center();
    PointerState& s = State(id);
    PointerEventData& d = s.data;
    // Starts from blank data, so nothing from an earlier scripted click gets into this one.
    d = PointerEventData{};
    d.pointerId = id;
    d.position = d.pressPosition = centre;
    d.eligibleForClick = true;
    UpdateHover(s, &target);
    GameObject* selectGo = HandlerObject<ISelectHandler>(&target);
    if (selectGo != selected_.Get()) SetSelected(selectGo);
    GameObject* pressGo = HandlerObject<IPointerDownHandler>(&target);
    if (pressGo) Send<IPointerDownHandler>(pressGo, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else pressGo = HandlerObject<IPointerClickHandler>(&target);
    d.pointerPress = pressGo;
    d.clickCount = 1;
    Send<IPointerUpHandler>(pressGo, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickGo = HandlerObject<IPointerClickHandler>(&target);
    // Same rule as in PointerUp: if a child takes the press and only a parent takes clicks, there
    // is no click.
    if (clickGo && clickGo == pressGo) Send<IPointerClickHandler>(clickGo, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    d.pointerPress.Reset();
    UpdateHover(s, nullptr);
    pointers_.erase(id);
    return pressGo != nullptr;
}

}  // namespace plinthar
