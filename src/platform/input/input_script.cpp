/*
 * Turns one split-up script line into Inject calls on Input. RunInputScriptCommand picks a handler
 * by the first word, and the handler checks the whole line before it queues its first event, so a
 * malformed line leaves the input queue untouched. A handler reports failure by returning false
 * with a message in error. Nothing here changes the input state directly, since the queued events
 * wait for a later frame start.
 */
#include "platform/core/parse.h"
#include "platform/input/input_script.h"

#include <charconv>
#include <cstdlib>

#include "platform/input/input.h"

namespace plinthar {

namespace {

// Leaves out untouched when the text is no number, and returns a plain bool so that callers can
// chain parses in one condition.
bool ParseFloat(const std::string& s, float& out)
{
    auto v = plinthar::ParseFloat(s);
    if (v) out = *v;
    return v.has_value();
}

bool ParseInt(const std::string& s, int& out)
{
    auto v = plinthar::ParseInt(s);
    if (v) out = *v;
    return v.has_value();
}

// Reads x from word at and y from the next one. The length test comes first to guard both lookups;
// on failure p may already hold a new x, so callers drop it.
bool ParsePoint(const std::vector<std::string>& w, size_t at, Vector2& p, std::string& error)
{
    if (w.size() < at + 2 || !ParseFloat(w[at], p.x) || !ParseFloat(w[at + 1], p.y)) {
        error = "expected two numbers for the position";
        return false;
    }
    return true;
}

// Scripts give window pixels from the top left, as the window system does;
// the input layer counts screen y from the bottom.
Vector2 FromWindowPixels(Vector2 p) { return {p.x, Input::screenSize().y - p.y}; }

bool Pointer(const std::vector<std::string>& w, std::string& error)
{
    // Index of the action word, so that later offsets fit both forms: in "pointer screen down 10
    // 20 right" it is 2, the numbers are words 3 and 4 and the button is word 5.
    size_t at = 1;
    bool screen = w.size() > 1 && w[1] == "screen";
    if (screen) ++at;
    if (w.size() <= at) {
        error = "usage: pointer [screen] move|down|up X Y [left|right|middle]";
        return false;
    }
    const std::string& action = w[at];
    if (action != "move" && action != "down" && action != "up") {
        error = "pointer: unknown action '" + action + "' (move, down or up)";
        return false;
    }
    Vector2 p;
    if (!ParsePoint(w, at + 1, p, error)) return false;
    int button = 0;
    if (w.size() > at + 3) {
        const std::string& b = w[at + 3];
        if (b == "left") button = 0;
        else if (b == "right") button = 1;
        else if (b == "middle") button = 2;
        else {
            error = "pointer: unknown button '" + b + "' (left, right or middle)";
            return false;
        }
    }
    if (w.size() > at + 4) {
        error = "pointer: too many words";
        return false;
    }
    // The move is queued first, so the button event below happens at the new position. Window
    // pixels are flipped with the current screen height: at 600 high, y 10 becomes 590.
    if (screen) Input::InjectPointerMove(FromWindowPixels(p));
    else Input::InjectPointerMoveWorld(p);
    if (action != "move") Input::InjectPointerButton(button, action == "down");
    return true;
}

bool TouchCommand(const std::vector<std::string>& w, std::string& error)
{
    size_t at = 1;
    bool screen = w.size() > 1 && w[1] == "screen";
    if (screen) ++at;
    if (w.size() != at + 4) {
        error = "usage: touch [screen] begin|move|end ID X Y";
        return false;
    }
    const std::string& action = w[at];
    TouchPhase phase;
    if (action == "begin") phase = TouchPhase::Began;
    else if (action == "move") phase = TouchPhase::Moved;
    else if (action == "end") phase = TouchPhase::Ended;
    else {
        error = "touch: unknown action '" + action + "' (begin, move or end)";
        return false;
    }
    int id = 0;
    if (!ParseInt(w[at + 1], id) || id < 0) {
        error = "touch: the finger id must be a whole number from 0";
        return false;
    }
    Vector2 p;
    if (!ParsePoint(w, at + 2, p, error)) return false;
    if (screen) Input::InjectTouch(id, phase, FromWindowPixels(p));
    else Input::InjectTouchWorld(id, phase, p);
    return true;
}

bool Key(const std::vector<std::string>& w, std::string& error)
{
    // Names may have spaces ("Left Shift"): the name is the rest of the line.
    auto nameFrom = [&](size_t at) {
        std::string n = w[at];
        for (size_t i = at + 1; i < w.size(); ++i) n += " " + w[i];
        return n;
    };
    // Needs a third word, so a bare "key down" falls through and taps the key named "down".
    if (w.size() >= 3 && (w[1] == "down" || w[1] == "up")) {
        Input::InjectKey(nameFrom(2), w[1] == "down");
        return true;
    }
    if (w.size() >= 2) {
        std::string name = nameFrom(1);
        Input::InjectKey(name, true);
        Input::InjectKey(name, false);  // held back to the next frame by the input system
        return true;
    }
    error = "usage: key NAME | key down NAME | key up NAME";
    return false;
}

bool Text(const std::vector<std::string>& w, std::string& error)
{
    if (w.size() < 2) {
        error = "usage: text STRING";
        return false;
    }
    std::string t = w[1];
    for (size_t i = 2; i < w.size(); ++i) t += " " + w[i];
    Input::InjectText(t);
    return true;
}

bool Wheel(const std::vector<std::string>& w, std::string& error)
{
    Vector2 d;
    // The vertical amount comes first: "wheel -1 2" sets y to -1 and x to 2.
    if (w.size() < 2 || w.size() > 3 || !ParseFloat(w[1], d.y) || (w.size() == 3 && !ParseFloat(w[2], d.x))) {
        error = "usage: wheel DY [DX]";
        return false;
    }
    Input::InjectWheel(d);
    return true;
}

}  // namespace

bool RunInputScriptCommand(const std::vector<std::string>& words, std::string& error)
{
    // Text left from an earlier line would make an unknown command look like a malformed one.
    error.clear();
    if (words.empty()) return false;
    const std::string& c = words[0];
    if (c == "pointer") return Pointer(words, error);
    if (c == "touch") return TouchCommand(words, error);
    if (c == "key") return Key(words, error);
    if (c == "text") return Text(words, error);
    if (c == "wheel") return Wheel(words, error);
    return false;
}

}  // namespace plinthar
