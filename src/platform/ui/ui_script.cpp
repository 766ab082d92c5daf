/*
 * Runs one UI command of an automation script, already split into words, against the live widgets.
 * RunUiScriptCommand picks a branch by the second word, finds the object by its path, gets the
 * running UI system where the command needs one and then sends pointer, text or key events through
 * it. Expectations read a widget property as text and compare it, as numbers where both sides
 * parse as such. A failing step fills `error` and returns false. The position of a held pointer is
 * the one thing kept here between commands, so a later release can lift it in the same place.
 */
#include "platform/core/parse.h"
#include "platform/ui/ui_script.h"

#include <cmath>
#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace plinthar {

namespace {

/// Where the script's holding pointer rests.
Vector2& HeldAt()
{
    // Written by "hold" and read by "release", which arrive as separate commands.
    static Vector2 at;
    return at;
}


// The active object at the path, else the first inactive one (a hidden panel can still be shown).
GameObject* FindByPath(const std::string& path)
{
    auto found = GameObject::FindAllByPath(path);
    for (GameObject* go : found)
        if (go->activeInHierarchy()) return go;
    // Returning a hidden object also lets Target report "is hidden" instead of claiming that the
    // path does not exist.
    return found.empty() ? nullptr : found.front();
}

// Leaves `out` untouched when the text is not a number.
bool ParseNumber(const std::string& s, double& out)
{
    auto v = ParseDouble(s);
    if (v) out = *v;
    return v.has_value();
}

// Compares as numbers only when both sides parse, so "5" equals "5.0"; otherwise as exact text.
// Text supports just == and !=, and an ordering operator on it ends in the "cannot compare" error,
// as does an unknown operator.
bool Compare(const std::string& actual, const std::string& op, const std::string& want, std::string& error)
{
    double a = 0, b = 0;
    bool numeric = ParseNumber(actual, a) && ParseNumber(want, b);
    bool ok = false;
    // The tolerance is relative for large values and absolute for small ones: against 200 a
    // difference of 0.02 still passes, against 0.5 the limit is 0.0001.
    if (op == "==") ok = numeric ? std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(b)) : actual == want;
    else if (op == "!=") ok = numeric ? std::abs(a - b) > 1e-4 * std::max(1.0, std::abs(b)) : actual != want;
    else if (numeric && op == "<") ok = a < b;
    else if (numeric && op == "<=") ok = a <= b;
    else if (numeric && op == ">") ok = a > b;
    else if (numeric && op == ">=") ok = a >= b;
    else {
        error = "cannot compare \"" + actual + "\" " + op + " \"" + want + "\"";
        return false;
    }
    if (!ok) error = "expected " + op + " " + want + ", got " + actual;
    return ok;
}

std::string Number(double v)
{
    char buf[32];
    // %g keeps six significant digits, so a third reads as 0.333333. That rounding stays well
    // inside the tolerance Compare allows for equality.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The value a script reads as "text", "value" or "on" from the widget on `go`.
bool ReadProperty(GameObject& go, const std::string& prop, std::string& out, std::string& error)
{
    if (prop == "visible") { out = go.activeInHierarchy() ? "true" : "false"; return true; }
    if (prop == "text") {
        // Input fields and dropdowns are asked first, because the search for a Text among the
        // children could find a placeholder or another part's label instead of the current
        // content.
        if (auto* f = go.GetComponent<InputField>()) { out = f->text; return true; }
        if (auto* d = go.GetComponent<Dropdown>()) {
            // An index outside the option list reads as empty text instead of going past the end
            // of the vector.
            out = d->value >= 0 && d->value < int(d->options.size()) ? d->options[size_t(d->value)] : "";
            return true;
        }
        if (auto* t = go.GetComponentInChildren<Text>(true)) { out = t->text; return true; }
    } else if (prop == "value") {
        if (auto* s = go.GetComponent<Slider>()) { out = Number(s->value); return true; }
        if (auto* s = go.GetComponent<Scrollbar>()) { out = Number(s->value); return true; }
        if (auto* d = go.GetComponent<Dropdown>()) { out = Number(d->value); return true; }
        if (auto* r = go.GetComponent<ScrollRect>()) {
            Vector2 n = r->normalizedPosition();
            // A scroll view that can move vertically reports its vertical position, even if it can
            // also move sideways.
            out = Number(r->vertical ? n.y : n.x);
            return true;
        }
    } else if (prop == "on") {
        if (auto* t = go.GetComponent<Toggle>()) { out = t->isOn ? "true" : "false"; return true; }
    } else if (prop == "interactable") {
        if (auto* s = go.GetComponent<Selectable>()) { out = s->interactable ? "true" : "false"; return true; }
    }
    error = "\"" + go.transform().GetPath() + "\" has no UI property \"" + prop + "\"";
    return false;
}

// Expects at least two words, which RunUiScriptCommand has checked before any branch runs. Returns
// null with `error` set when the path is missing from the line, matches nothing, or leads to a
// hidden object while an active one is required.
GameObject* Target(const std::vector<std::string>& w, std::string& error, bool mustBeActive = true)
{
    if (w.size() < 3) {
        error = "ui " + w[1] + " needs an object path";
        return nullptr;
    }
    GameObject* go = FindByPath(w[2]);
    if (!go) error = "no UI object \"" + w[2] + "\"";
    else if (mustBeActive && !go->activeInHierarchy()) { error = "\"" + w[2] + "\" is hidden"; go = nullptr; }
    return go;
}

UISystem* System(std::string& error)
{
    UISystem* ui = UISystem::Current();
    if (!ui) error = "the UI system is not running";
    return ui;
}

}  // namespace

bool RunUiScriptCommand(const std::vector<std::string>& w, std::string& error)
{
    if (w.size() < 2) {
        error = "ui needs a subcommand: click, type, key, drag, hold, release, show, hide, scale, expect";
        return false;
    }
    const std::string& sub = w[1];
    if (sub == "click") {
        GameObject* go = Target(w, error);
        UISystem* ui = go ? System(error) : nullptr;
        if (!ui) return false;
        // Brings rows and lists up to date first, since the script may have changed the UI since
        // the last frame.
        ui->Layout();
        if (!ui->ClickObject(*go)) {
            error = "nothing at \"" + w[2] + "\" takes a click";
            return false;
        }
        return true;
    }
    if (sub == "type") {
        GameObject* go = Target(w, error);
        if (!go) return false;
        auto* field = go->GetComponent<InputField>();
        if (!field) { error = "\"" + w[2] + "\" is not an input field"; return false; }
        if (w.size() < 4) { error = "ui type PATH TEXT"; return false; }
        UISystem* ui = System(error);
        if (!ui) return false;
        // Typed text goes to the selected object, so the field is clicked first unless it already
        // has the focus.
        if (!field->isFocused()) ui->ClickObject(*go);
        std::string text = w[3];
        // The line was split into words, so the rest is joined again with single spaces: "New" and
        // "game" become "New game".
        for (size_t i = 4; i < w.size(); ++i) text += " " + w[i];
        ui->TypeText(text);
        return true;
    }
    if (sub == "key") {
        if (w.size() < 3) { error = "ui key NAME"; return false; }
        UISystem* ui = System(error);
        if (!ui) return false;
        // Succeeds even when nothing has the focus; the key then has no receiver.
        ui->Key(w[2]);
        return true;
    }
    if (sub == "drag") {
        GameObject* go = Target(w, error);
        if (!go) return false;
        double dx = 0, dy = 0;
        if (w.size() < 5 || !ParseNumber(w[3], dx) || !ParseNumber(w[4], dy)) { error = "ui drag PATH DX DY"; return false; }
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) { error = "\"" + w[2] + "\" is not a UI object"; return false; }
        UISystem* ui = System(error);
        if (!ui) return false;
        ui->Layout();
        const int id = -3;  // the script's drag pointer
        // Unlike "click", the press is hit-tested at this point, so whatever lies on top of the
        // widget's centre receives it.
        Vector2 start = rt->ScreenRect().center();
        ui->PointerDown(id, start);
        const int steps = 8;
        // Moves in eight equal parts, like a real drag: a DX of 80 gives steps of 10 pixels.
        // Begin-drag is sent at the first step that reaches the drag threshold.
        for (int i = 1; i <= steps; ++i) ui->PointerMove(id, start + Vector2{float(dx), float(dy)} * (float(i) / steps));
        ui->PointerUp(id, start + Vector2{float(dx), float(dy)});
        // PointerUp retires only ids from 0 upwards by itself, so the hover of this negative id
        // has to be ended explicitly.
        ui->PointerGone(id);
        return true;
    }
    if (sub == "hold") {
        // Presses the widget's centre, moves by (DX, DY) and keeps it pressed
        // (a finger resting on a stick) until `ui release`.
        GameObject* go = Target(w, error);
        if (!go) return false;
        double dx = 0, dy = 0;
        if (w.size() < 5 || !ParseNumber(w[3], dx) || !ParseNumber(w[4], dy)) { error = "ui hold PATH DX DY"; return false; }
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) { error = "\"" + w[2] + "\" is not a UI object"; return false; }
        UISystem* ui = System(error);
        if (!ui) return false;
        ui->Layout();
        const int id = -4;  // the script's holding pointer
        Vector2 start = rt->ScreenRect().center();
        ui->PointerDown(id, start);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) ui->PointerMove(id, start + Vector2{float(dx), float(dy)} * (float(i) / steps));
        // The pointer is left down on purpose, and its end position is remembered for "release".
        HeldAt() = start + Vector2{float(dx), float(dy)};
        return true;
    }
    if (sub == "release") {
        UISystem* ui = System(error);
        if (!ui) return false;
        // The id must match the one used by "hold". Lifting at the remembered position avoids a
        // last move that would change the drag.
        ui->PointerUp(-4, HeldAt());
        ui->PointerGone(-4);
        return true;
    }
    if (sub == "show" || sub == "hide") {
        // Hidden objects are accepted here, or "show" could never bring one back.
        GameObject* go = Target(w, error, false);
        if (!go) return false;
        go->SetActive(sub == "show");
        return true;
    }
    if (sub == "scale") {
        double s = 0;
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // numbers.
        if (w.size() < 3 || !ParseNumber(w[2], s) || !(s > 0)) { error = "ui scale S (a number above 0)"; return false; }
        Canvas::SetUiScale(float(s));
        return true;
    }
    if (sub == "expect") {
        if (w.size() < 6) { error = "ui expect PATH PROPERTY OP VALUE"; return false; }
        GameObject* go = Target(w, error, false);
        if (!go) return false;
        std::string actual;
        if (!ReadProperty(*go, w[3], actual, error)) return false;
        std::string want = w[5];
        for (size_t i = 6; i < w.size(); ++i) want += " " + w[i];
        if (!Compare(actual, w[4], want, error)) {
            // Puts path and property in front of Compare's message, which knows neither:
            // "Menu/Volume" value: expected == 3, got 2.
            error = "\"" + w[2] + "\" " + w[3] + ": " + error;
            return false;
        }
        return true;
    }
    error = "unknown ui command \"" + sub + "\"";
    return false;
}

}  // namespace plinthar
