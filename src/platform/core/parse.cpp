/*
 * Turns text into numbers through std::from_chars, which ignores the locale. The float and double
 * functions share one template, and ParseInt narrows the result of ParseInt64. Each returns a
 * value only if the whole text was consumed and the number fits the type and the limits given.
 */
#include "platform/core/parse.h"

#include <charconv>
#include <cmath>

namespace plinthar {

namespace {

/// from_chars takes no leading '+'; a sign followed by another sign is no number.
std::string_view SkipPlus(std::string_view t)
{
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it; stripping it there
    // would read -5.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    return t;
}

template <class T> std::optional<T> ParseReal(std::string_view text, NonFinite nonFinite)
{
    if (text.empty()) return std::nullopt;
    std::string_view t = SkipPlus(text);
    T v{};
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    // The end pointer check refuses trailing text: "12ab" parses as 12 but stops at "a". A value
    // outside the type's range arrives as an error code.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (!std::isfinite(v) && nonFinite == NonFinite::Reject) return std::nullopt;
    return v;
}

}  // namespace

std::optional<float> ParseFloat(std::string_view text, NonFinite nonFinite) { return ParseReal<float>(text, nonFinite); }

std::optional<float> ParseFloatIn(std::string_view text, float lo, float hi)
{
    auto v = ParseReal<float>(text, NonFinite::Reject);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
}

std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text, NonFinite::Reject); }

std::optional<int64_t> ParseInt64(std::string_view text, int64_t lo, int64_t hi)
{
    if (text.empty()) return std::nullopt;
    std::string_view t = SkipPlus(text);
    int64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<int> ParseInt(std::string_view text, int lo, int hi)
{
    // The limits are tested in 64 bits, so the cast below cannot wrap.
    auto v = ParseInt64(text, lo, hi);
    if (!v) return std::nullopt;
    return int(*v);
}

std::optional<uint64_t> ParseUint64(std::string_view text, uint64_t hi)
{
    if (text.empty() || text[0] == '-') return std::nullopt;
    std::string_view t = SkipPlus(text);
    uint64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v > hi) return std::nullopt;
    return v;
}

}  // namespace plinthar
