/*
 * Breaks text into lines for a width and splits tagged text into runs of one look. Wrapping works
 * paragraph by paragraph and leaves widths to the caller's measure function, so it knows nothing
 * of fonts. Tag parsing is a separate pass whose runs can be joined into the plain string that
 * gets wrapped.
 */
#include "platform/ui/text_layout.h"

namespace plinthar {

std::vector<size_t> CodePointOffsets(const std::string& s)
{
    // Bytes of the form 10xxxxxx continue a code point, so the others mark starts: the bytes 61 C3
    // A9 give 0, 1, 3. An empty string gives just 0.
    std::vector<size_t> out;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    out.push_back(s.size());
    return out;
}

namespace {

// Appends the lines of one paragraph (no '\n' inside).
void WrapParagraph(const std::string& para, float width, const std::function<float(const std::string&)>& measure,
                   std::vector<std::string>& out)
{
    if (width <= 0 || measure(para) <= width) { out.push_back(para); return; }
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        // A space is put back only between words on one line, so the one at a break disappears. At
        // width 5 and one unit per character, "aa bb cc" becomes "aa bb" and "cc".
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            // A word wider than the line is cut between code points.
            while (measure(word) > width) {
                auto cps = CodePointOffsets(word);
                // At least one code point is taken, even one wider than the line, so the word
                // shrinks on each pass. At width 3, "abcdefg" gives "abc" and "def", and "g" waits
                // for the next word.
                size_t fit = 1;
                while (fit + 1 < cps.size() && measure(word.substr(0, cps[fit + 1])) <= width) ++fit;
                out.push_back(word.substr(0, cps[fit]));
                word = word.substr(cps[fit]);
            }
            line = word;
        }
        i = sp + 1;
    }
    out.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, float width, const std::function<float(const std::string&)>& measure)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        // An empty paragraph still yields a line, so a trailing '\n' adds an empty last one.
        WrapParagraph(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), width, measure, out);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

namespace {
bool ParseHexColor(const std::string& hex, Color& out)
{
    if (hex.size() != 6 && hex.size() != 8) return false;
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int n = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            n = n * 16 + d;
        }
        v[i] = n;
    }
    out = Color::Bytes(v[0], v[1], v[2], v[3]);
    return true;
}
}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, Color base, bool bold)
{
    std::vector<TextRun> runs;
    // The last entry is the current color; the base at the bottom is never popped.
    std::vector<Color> colors{base};
    int boldDepth = bold ? 1 : 0;
    std::string cur;
    // Stores the pending text under the look still in force, so it must run before colors or
    // boldDepth changes.
    auto flush = [&] {
        if (cur.empty()) return;
        bool b = boldDepth > 0;
        if (!runs.empty() && runs.back().color == colors.back() && runs.back().bold == b) runs.back().text += cur;
        else runs.push_back({cur, colors.back(), b});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Color c;
                bool known = true;
                if (tag.rfind("color=#", 0) == 0 && ParseHexColor(tag.substr(7), c)) { flush(); colors.push_back(c); }
                else if (tag == "/color" && colors.size() > 1) { flush(); colors.pop_back(); }
                else if (tag == "b") { flush(); ++boldDepth; }
                else if (tag == "/b" && boldDepth > (bold ? 1 : 0)) { flush(); --boldDepth; }
                else known = false;
                if (known) { i = close + 1; continue; }
            }
        }
        // An unknown tag gives up only its '<' here, so a real tag directly after a stray '<' is
        // still found.
        cur += text[i++];
    }
    flush();
    return runs;
}

std::string PlainText(const std::vector<TextRun>& runs)
{
    std::string out;
    for (const auto& r : runs) out += r.text;
    return out;
}

}  // namespace plinthar
