#pragma once
// The one way numbers are read from text anywhere in the game: script words,
// command-line options, settings from the environment, text fields. A number
// is the whole text (no spaces, no trailing letters), in plain decimal
// notation with an optional sign and exponent; anything else, and anything
// outside the range asked for, gives no value, so the caller can say what it
// wanted instead of running with a half-read or wrapped value.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace plinthar {

enum class NonFinite { Reject, Allow };

/// A float; "inf" and "nan" only with NonFinite::Allow. Values beyond the float
/// range are rejected, not turned into infinity.
std::optional<float> ParseFloat(std::string_view text, NonFinite nonFinite = NonFinite::Reject);
/// A finite float within [lo, hi].
std::optional<float> ParseFloatIn(std::string_view text, float lo, float hi);
/// A finite double (comparisons in scripts keep the text's precision).
std::optional<double> ParseDouble(std::string_view text);
/// A whole number within [lo, hi] (decimal digits only).
std::optional<int64_t> ParseInt64(std::string_view text, int64_t lo = std::numeric_limits<int64_t>::min(),
                                  int64_t hi = std::numeric_limits<int64_t>::max());
/// A whole number within [lo, hi].
std::optional<int> ParseInt(std::string_view text, int lo = std::numeric_limits<int>::min(),
                            int hi = std::numeric_limits<int>::max());
/// A whole number within [0, hi].
std::optional<uint64_t> ParseUint64(std::string_view text, uint64_t hi = std::numeric_limits<uint64_t>::max());

}  // namespace plinthar
