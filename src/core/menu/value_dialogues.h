#pragma once
// The menu's value dialogues: the angle, value and text input dialogue and the
// slider window that resizes an item or sets a graphic timer's time. The
// Manager's dialogue methods live in value_dialogues.cpp; these are the rules
// they follow, kept apart so they read (and test) on their own.
#include <string>

namespace plinthar {

/// A whole number with nothing after it ("12a" is none).
bool ParseInt(const std::string& s, int& out);
/// A finite decimal number; a comma counts as the decimal point.
bool ParseDecimal(const std::string& s, float& out);

struct SliderRange {
    float min = 0, max = 0;  // min <= max
    float value = 0;         // where the slider starts
};

/// The resize slider for an item of start size `startSize` now at local scale
/// x `scaleX`: from half to twice the start size, or up to the parent's scale
/// for an item with a parent (`parentScaleX` null without one). The slider
/// works on sizes, so a mirrored item, a mirrored template or a mirrored
/// parent all give the same range as their unmirrored twins.
SliderRange ResizeRange(float startSize, float scaleX, const float* parentScaleX);

}  // namespace plinthar
