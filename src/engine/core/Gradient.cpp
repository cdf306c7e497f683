/*
 * Keeps colour keys sorted by time and blends between the two around a given time. Reading builds
 * the keys from any of the accepted notations and passes them through the sorting constructor.
 * Writing gives [time, colour] pairs, which reading takes back with their times.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

#include "engine/core/Fields.h"

Gradient::Gradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // Stable, so two keys at one time keep their order and make a hard step.
    std::ranges::stable_sort(m_keys, {}, &Key::time);
}

Color Gradient::Evaluate(float time) const {
    if (m_keys.empty()) return Color::WHITE;
    // The first key later than `time`, so the blend below never spans zero time.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
    if (next == m_keys.begin()) return next->color;
    const Key& from = next[-1];
    if (next == m_keys.end()) return from.color;
    return Math::Lerp(from.color, next->color, Math::InverseLerp(from.time, next->time, time));
}

void FieldCodec<Gradient>::Read(Gradient& value, const Json& json, FieldReader& reader) {
    const std::vector<Json> items = json.IsArray() ? json.Items() : std::vector<Json>(1, json);
    std::vector<Gradient::Key> keys(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const FieldReader::Step step(reader, i);
        const bool timed = items[i].Items().size() == 2;
        // Three colours get 0, 0.5 and 1; the max keeps a single one from dividing by zero.
        const float even = static_cast<float>(i) / static_cast<float>(std::max<size_t>(items.size() - 1, 1));
        keys[i].time = timed ? items[i].At(0).AsFloat() : even;
        FieldCodec<Color>::Read(keys[i].color, timed ? items[i].At(1) : items[i], reader);
    }
    value = Gradient(std::move(keys));
}

Json FieldCodec<Gradient>::Write(const Gradient& value) {
    Json json = Json::Array();
    for (const Gradient::Key& key : value.Keys()) {
        Json& pair = json.Push({});
        pair.Push(key.time);
        pair.Push(Records::ToValue(key.color));
    }
    return json;
}
