#include "platform/ui/text_layout.h"

namespace plinthar {

std::vector<size_t> CodePointOffsets(const std::string& s)
{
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
        std::string candidate = line.empty() ? word : line + " " + word;
        if (measure(candidate) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            // A word wider than the line is cut between code points.
            while (measure(word) > width) {
                auto cps = CodePointOffsets(word);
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
        WrapParagraph(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), width, measure, out);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace plinthar
