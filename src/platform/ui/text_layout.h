#pragma once
// Breaking a text into lines that fit a width, shared by drawing and by the
// input field's caret placement.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace plinthar {

/// Lines of `text` no wider than `width` (as `measure` tells widths), breaking at
/// spaces, inside a word only when the word alone is too wide, and at '\n'.
/// `width` <= 0: break at '\n' only.
std::vector<std::string> WrapText(const std::string& text, float width, const std::function<float(const std::string&)>& measure);

/// Byte offsets of the UTF-8 code points of `s`, plus s.size() at the end.
std::vector<size_t> CodePointOffsets(const std::string& s);

/// A piece of a rich text with one look.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
};

/// Splits a rich text into runs: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>
/// and <b> ... </b>, nested; anything else that looks like a tag is kept as text.
/// `base` and `bold` are the look outside every tag.
std::vector<TextRun> ParseRichText(const std::string& text, Color base, bool bold);
/// The runs' text joined: what is measured and wrapped.
std::string PlainText(const std::vector<TextRun>& runs);

}  // namespace plinthar
