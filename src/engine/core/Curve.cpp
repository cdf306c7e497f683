/*
 * Evaluates a curve through keys sorted by time, each with a slope on either side, and reads and
 * writes it as JSON. Keys read without slopes get them from their neighbours through SmoothSlope.
 */
#include "engine/core/Curve.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace {

float SlopeBetween(const Curve::Key& a, const Curve::Key& b) {
    // Keys at the same time get a level slope instead of a division by zero.
    return a.time != b.time ? (b.value - a.value) / (b.time - a.time) : 0;
}

/// The harmonic mean of the neighbouring slopes, and level at a peak, which keeps the curve between its keys.
float SmoothSlope(const std::vector<Curve::Key>& keys, size_t i) {
    if (keys.size() < 2) return 0;
    if (i == 0) return SlopeBetween(keys[0], keys[1]);
    const float before = SlopeBetween(keys[i - 1], keys[i]);
    if (i + 1 == keys.size()) return before;
    const float after = SlopeBetween(keys[i], keys[i + 1]);
    // Slopes of 1 and 3 give 1.5, nearer the gentler one. Opposite or level neighbours give 0.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

// Evaluate searches by time and needs this order. The stable sort keeps keys of equal time as
// given, which makes a step.
Curve::Curve(std::vector<Key> keys) : m_keys(std::move(keys)) { std::ranges::stable_sort(m_keys, {}, &Key::time); }

Curve Curve::Constant(float value) { return Curve({{0, value}}); }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = SlopeBetween({startTime, startValue}, {endTime, endValue});
    return Curve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // Both slopes stay 0, so the curve leaves and arrives level.
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    // The first key later than `time`, so the span below is never zero; exactly at a step, the
    // last key of that time counts.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return next->value;
    const Key& from = next[-1];
    if (next == m_keys.end()) return from.value;

    const float span = next->time - from.time;
    const float t = (time - from.time) / span, rest = 1 - t;
    // A cubic Hermite curve: a level-ended blend plus the pull of both slopes. On a line from 0 to
    // 1 with slope 1, a quarter of the way gives 0.15625 + 0.09375 = 0.25.
    return Math::SmoothStep(from.value, next->value, t) + span * t * rest * (rest * from.outSlope - t * next->inSlope);
}

void FieldCodec<Curve>::Read(Curve& value, const Json& json, FieldReader& reader) {
    if (json.IsNumber()) return void(value = Curve::Constant(json.AsFloat()));
    const auto isKey = [](const Json& key) { return key.Items().size() == 2 || key.Items().size() == 4; };
    if (!json.IsArray() || !std::ranges::all_of(json.Items(), isKey)) {
        return reader.Fail("should be a number or a list of [time, value] keys");
    }
    std::vector<Curve::Key> keys;
    // Times and values are all read first, since SmoothSlope looks at the next key as well.
    for (const Json& key : json.Items()) keys.push_back({key.At(0).AsFloat(), key.At(1).AsFloat()});
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i].inSlope = json.At(i).At(2).AsFloat(SmoothSlope(keys, i));
        keys[i].outSlope = json.At(i).At(3).AsFloat(keys[i].inSlope);
    }
    value = Curve(std::move(keys));
}

Json FieldCodec<Curve>::Write(const Curve& value) {
    Json json = Json::Array();
    for (const Curve::Key& key : value.Keys()) {
        json.Push(Records::ToValue(std::array{key.time, key.value, key.inSlope, key.outSlope}));
    }
    return json;
}
