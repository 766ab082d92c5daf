/*
 * Edits text that is held twice: text is UTF-8 for the outside, while chars_ holds code points
 * that the caret and selection can index. Typed and pasted characters go through Insert, whole
 * values through Filter, and both put each character to Accepts. Insert and OnKey edit chars_ and
 * then call Changed, which rebuilds text, refreshes the widgets and raises onValueChanged, in that
 * order. Focus arrives in OnSelect and leaves in OnDeselect. CaretX turns an index into a screen
 * position, and IndexAt searches those positions for the reverse.
 */
#include "platform/ui/input_field.h"

#include <cctype>

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace plinthar {

namespace {

// Each step either takes a whole sequence or skips one byte. For C3 A9 the lead byte gives n = 2
// and payload 3, and (3 << 6) | 0x29 is 0xE9.
std::u32string Decode(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + size_t(n) > s.size()) { ++i; continue; }  // a broken byte is dropped
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) out.push_back(cp);
        // A broken sequence costs only its lead byte, so the byte that broke it is read again and
        // may start a character of its own.
        i += ok ? size_t(n) : 1;
    }
    return out;
}

std::string Encode(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out += char(c);
        else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) { out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
        else { out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3F)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
    }
    return out;
}

// "Left Shift", "left_shift" and "LEFTSHIFT" name the same key.
std::string Norm(const char* key)
{
    std::string out;
    for (const char* p = key; *p; ++p)
        if (*p != ' ' && *p != '_') out += char(std::tolower(static_cast<unsigned char>(*p)));
    return out;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

bool InputField::Accepts(ContentType type, const std::u32string& cur, size_t pos, char32_t c)
{
    switch (type) {
    case ContentType::Standard: return c >= 0x20 && c != 0x7F;
    case ContentType::Alphanumeric: return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case ContentType::IntegerNumber:
    case ContentType::DecimalNumber: {
        bool hasMinus = !cur.empty() && cur[0] == U'-';
        // Nothing goes in front of the sign.
        if (hasMinus && pos == 0) return false;
        if (IsDigit(c)) return true;
        if (c == U'-') return pos == 0 && !hasMinus;
        // Filter and Insert store a comma as '.', so looking for '.' is enough to refuse a second
        // separator of either kind.
        if (type == ContentType::DecimalNumber && (c == U'.' || c == U','))
            return cur.find(U'.') == std::u32string::npos;
        return false;
    }
    }
    return false;
}

// Builds the result as if typed at the end: DecimalNumber turns "1,5.2" into "1.52", because the
// second separator is refused and the loop goes on. With a limit of 3 it stops at "1.5".
std::string InputField::Filter(ContentType type, int limit, const std::string& utf8)
{
    std::u32string out;
    for (char32_t c : Decode(utf8)) {
        if (limit > 0 && int(out.size()) >= limit) break;
        if (!Accepts(type, out, out.size(), c)) continue;
        out.push_back(c == U',' && type == ContentType::DecimalNumber ? U'.' : c);
    }
    return Encode(out);
}

void InputField::SetTextWithoutNotify(const std::string& utf8)
{
    // Filter returns a new string before text is assigned, which lets Start pass text itself.
    text = Filter(contentType, characterLimit, utf8);
    chars_ = Decode(text);
    caret_ = anchor_ = int(chars_.size());
    Show();
}

void InputField::SetText(const std::string& utf8)
{
    std::string before = text;
    SetTextWithoutNotify(utf8);
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::Changed()
{
    text = Encode(chars_);
    Show();
    onValueChanged.Invoke(text);
}

void InputField::Show()
{
    if (Text* t = textComponent.Get()) t->text = text;
    if (Graphic* g = placeholder.Get()) g->SetEnabled(text.empty());
}

void InputField::Start()
{
    Selectable::Start();
    SetTextWithoutNotify(text);
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    if (focused_) DeactivateInputField();
}

void InputField::SetSelection(int anchor, int caret)
{
    int n = int(chars_.size());
    anchor_ = Mathf::Clamp(anchor, 0, n);
    caret_ = Mathf::Clamp(caret, 0, n);
}

std::string InputField::selectedText() const
{
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    return Encode(chars_.substr(size_t(a), size_t(b - a)));
}

// Touches only chars_ and the two indices; callers must follow with Changed, or text goes stale.
// With no selection it erases nothing.
void InputField::DeleteSelection()
{
    int a = std::min(anchor_, caret_), b = std::max(anchor_, caret_);
    chars_.erase(size_t(a), size_t(b - a));
    caret_ = anchor_ = a;
}

void InputField::Insert(const std::string& utf8)
{
    if (readOnly) return;
    justFocused_ = false;
    if (Encode(chars_) != text) chars_ = Decode(text);  // the text was written directly
    std::u32string before = chars_;
    // Goes first so that the limit and Accepts see the text without the selection: with "-5"
    // selected, typing "-7" works because the old sign is gone. The deletion stands even if every
    // new character is refused.
    DeleteSelection();
    for (char32_t c : Decode(utf8)) {
        // Handled ahead of Accepts, which refuses line breaks for every content type. A one-line
        // field skips them, so pasted lines are joined.
        if (c == U'\n' || c == U'\r') {
            if (!multiLine) continue;
            c = U'\n';
        } else if (!Accepts(contentType, chars_, size_t(caret_), c)) {
            continue;
        }
        if (characterLimit > 0 && int(chars_.size()) >= characterLimit) break;
        if (c == U',' && contentType == ContentType::DecimalNumber) c = U'.';
        chars_.insert(chars_.begin() + caret_, c);
        anchor_ = ++caret_;
    }
    if (chars_ != before) Changed();
}

void InputField::ActivateInputField()
{
    if (UISystem* ui = UISystem::Current()) ui->SetSelected(&gameObject());
    else OnSelect();
}

// Clears the UI system's selection if this object holds it; otherwise ends the edit directly, so
// focus gained without a UI system can still be given up.
void InputField::DeactivateInputField()
{
    UISystem* ui = UISystem::Current();
    if (ui && ui->selected() == &gameObject()) ui->SetSelected(nullptr);
    else if (focused_) OnDeselect();
}

void InputField::OnSelect()
{
    if (!IsInteractable()) return;
    if (Encode(chars_) != text) chars_ = Decode(text);
    focused_ = true;
    justFocused_ = true;
    original_ = text;
    anchor_ = 0;
    caret_ = int(chars_.size());
    detail::UiTextInput(true);
}

void InputField::OnDeselect()
{
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a listener that deactivates the field again does not raise
    // the event twice.
    focused_ = false;
    anchor_ = caret_;
    detail::UiTextInput(false);
    onEndEdit.Invoke(text);
}

void InputField::OnKey(const char* keyName, bool ctrl, bool shift)
{
    if (!focused_) return;
    justFocused_ = false;
    std::string key = Norm(keyName);
    int n = int(chars_.size());
    auto move = [&](int to) {
        caret_ = Mathf::Clamp(to, 0, n);
        if (!shift) anchor_ = caret_;
    };
    bool hasSelection = anchor_ != caret_;
    if (ctrl && key == "a") { anchor_ = 0; caret_ = n; return; }
    if (ctrl && key == "c") { if (hasSelection) detail::UiClipboardSet(selectedText()); return; }
    if (ctrl && key == "x") {
        if (!hasSelection || readOnly) return;
        detail::UiClipboardSet(selectedText());
        DeleteSelection();
        Changed();
        return;
    }
    if (ctrl && key == "v") { Insert(detail::UiClipboardGet()); return; }
    // Without Shift an arrow collapses a selection to its edge: for 2..5, Left goes to 2 and Right
    // to 5, not one step from the caret.
    if (key == "left") { move(hasSelection && !shift ? std::min(anchor_, caret_) : caret_ - 1); return; }
    if (key == "right") { move(hasSelection && !shift ? std::max(anchor_, caret_) : caret_ + 1); return; }
    if (key == "home" || key == "up") { move(0); return; }
    if (key == "end" || key == "down") { move(n); return; }
    if (key == "backspace" || key == "delete") {
        if (readOnly) return;
        if (!hasSelection) {
            // With no selection, the neighbouring character is selected and deleted by the common
            // path. Backspace at 3 sets the anchor to 2, so character 2 goes.
            if (key == "backspace") { if (caret_ == 0) return; anchor_ = caret_ - 1; }
            else { if (caret_ == n) return; anchor_ = caret_ + 1; }
        }
        DeleteSelection();
        Changed();
        return;
    }
    if (key == "return" || key == "enter" || key == "keypadenter") {
        if (multiLine && !ctrl) { Insert("\n"); return; }
        // Listeners run while the field still has focus. Ctrl+Return also gets here on a
        // multi-line field.
        onSubmit.Invoke(text);
        DeactivateInputField();
        return;
    }
    if (key == "escape") {
        // Restored before the field is deactivated, so that onEndEdit reports the old text.
        if (text != original_) { chars_ = Decode(original_); Changed(); }
        DeactivateInputField();
    }
}

// The text starts at the left, centre or right according to the alignment's column. With r.x 100,
// width 200, whole text 80 and prefix 30, the caret lands at 130, 190 or 250.
float InputField::CaretX(int index) const
{
    Text* t = textComponent.Get();
    RectTransform* rt = t ? t->rectTransform() : GetComponent<RectTransform>();
    if (!rt) return 0;
    Rect r = rt->ScreenRect();
    float size = t ? t->fontSize : 24;
    bool bold = t && t->bold;
    float scale = rt->ScreenScale().x;
    float prefix = Text::Measure(Encode(chars_.substr(0, size_t(std::max(0, index)))), size, bold).x * scale;
    float whole = Text::Measure(text, size, bold).x * scale;
    int col = t ? int(t->alignment) % 3 : 0;
    float start = col == 0 ? r.x : col == 1 ? r.x + (r.width - whole) / 2 : r.x + r.width - whole;
    return start + prefix;
}

// Tries every caret position by x alone; on a tie the lower index wins. For positions 10, 20 and
// 32, x = 27 gives index 2.
int InputField::IndexAt(Vector2 screen) const
{
    int best = 0;
    float bestD = 1e30f;
    for (int i = 0; i <= int(chars_.size()); ++i) {
        float d = std::abs(CaretX(i) - screen.x);
        if (d < bestD) { bestD = d; best = i; }
    }
    return best;
}

void InputField::OnPointerDown(const PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (!focused_ || e.button != PointerButton::Left) return;
    // The press that focuses the field selects everything; later presses place the caret.
    if (justFocused_ || e.clickCount >= 2) {
        justFocused_ = false;
        anchor_ = 0;
        caret_ = int(chars_.size());
        return;
    }
    caret_ = anchor_ = IndexAt(e.position);
}

void InputField::OnDrag(const PointerEventData& e)
{
    justFocused_ = false;
    // The anchor stays where the press put it, so the drag grows or shrinks the selection from
    // there.
    if (focused_) caret_ = IndexAt(e.position);
}

void InputField::PaintOverlay(UiPainter& p) const
{
    if (!focused_) return;
    Text* t = textComponent.Get();
    RectTransform* rt = t ? t->rectTransform() : GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    // A line is 1.2 font sizes high and centred in the rectangle: size 20 at scale 2 gives 48
    // pixels, which in a 60 pixel rectangle start 6 above its lower edge.
    float lineH = (t ? t->fontSize : 24) * 1.2f * rt->ScreenScale().y;
    float y = r.y + (r.height - lineH) / 2;
    if (anchor_ != caret_) {
        float a = CaretX(std::min(anchor_, caret_)), b = CaretX(std::max(anchor_, caret_));
        p.Quad({a, y, b - a, lineH}, selectionColor);
    }
    float x = CaretX(caret_);
    p.Quad({x - 1, y, 2, lineH}, caretColor);
}

// The private editing state is not registered; Start rebuilds chars_ and the caret from text.
void InputField::Describe(TypeBuilder<InputField>& t)
{
    t.Base<Selectable>();
    t.Field("text", &InputField::text);
    t.Field("characterLimit", &InputField::characterLimit);
    t.Field("contentType", &InputField::contentType);
    t.Field("multiLine", &InputField::multiLine);
    t.Field("readOnly", &InputField::readOnly);
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("caretColor", &InputField::caretColor);
    t.Field("selectionColor", &InputField::selectionColor);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Field("onSubmit", &InputField::onSubmit);
    t.Operation("ActivateInputField", &InputField::ActivateInputField);
    t.Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

}  // namespace plinthar
