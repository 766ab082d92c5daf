#pragma once
// InputField: a one-line (or multi-line) text entry with a character limit and
// content rules enforced while typing, a caret, a selection and the clipboard.
// A press focuses it; typed text and keys then go to it until Return, Escape
// (which restores the text it had when focused) or a press elsewhere.
#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_paint.h"

namespace plinthar {

class Text;

enum class ContentType : uint8_t {
    Standard,       // any printable character
    IntegerNumber,  // digits, one leading '-'
    DecimalNumber,  // digits, one leading '-', one '.' (',' is read as '.')
    Alphanumeric,   // ASCII letters and digits
};

class InputField final : public Selectable, public IPointerClickHandler, public ISelectHandler, public IKeyHandler,
                         public IBeginDragHandler, public IDragHandler, public IPostPaint {
public:
    std::string text;
    int characterLimit = 0;                 // code points; 0 = no limit
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;                 // Return inserts a line break instead of ending the edit
    bool readOnly = false;
    Ref<Text> textComponent;                // shows the text
    Ref<Graphic> placeholder;               // shown while the text is empty
    Color caretColor = Color::Bytes(35, 39, 46);
    Color selectionColor = Color::Bytes(120, 170, 235, 110);
    UiEvent<std::string> onValueChanged;    // every change of the text
    UiEvent<std::string> onEndEdit;         // focus lost (Return, Escape, a press elsewhere)
    UiEvent<std::string> onSubmit;          // Return on a one-line field

    /// Replaces the text (filtered by the content rules and the limit) and notifies.
    void SetText(const std::string& utf8);
    void SetTextWithoutNotify(const std::string& utf8);
    /// Types at the caret as the player would: the selection is replaced, then each
    /// character is kept only if the content rules and the limit allow it.
    void Insert(const std::string& utf8);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    /// Caret and selection anchor as code point indices.
    int caretPosition() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    void SetSelection(int anchor, int caret);
    std::string selectedText() const;

    /// Whether `c` may be inserted at `pos` of `current` (code points) under `type`.
    static bool Accepts(ContentType type, const std::u32string& current, size_t pos, char32_t c);
    /// `utf8` as it ends up after typing it into an empty field.
    static std::string Filter(ContentType type, int limit, const std::string& utf8);

    // Event handlers.
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData&) override {}
    void OnBeginDrag(const PointerEventData& e) override { OnDrag(e); }
    void OnDrag(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnKey(const char* key, bool ctrl, bool shift) override;
    void OnText(const char* utf8) override { Insert(utf8); }
    void PaintOverlay(UiPainter& p) const override;
    void Start() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<InputField>& t);

private:
    void Changed();
    void Show();
    void DeleteSelection();
    int IndexAt(Vector2 screen) const;
    float CaretX(int index) const;  // screen x of a caret index
    std::u32string chars_;          // the text as code points
    int caret_ = 0, anchor_ = 0;
    bool focused_ = false;
    bool justFocused_ = false;      // the press that focused the field keeps everything selected
    std::string original_;          // the text when focused, restored by Escape
};

namespace detail {
// The clipboard and the on-screen keyboard, served by the input layer.
std::string UiClipboardGet();
void UiClipboardSet(const std::string& utf8);
void UiTextInput(bool on);
}  // namespace detail

}  // namespace plinthar
