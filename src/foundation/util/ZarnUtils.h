#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "foundation/extensions/ExtensionsTime.h"

class SceneObject;

/// Odds and ends that belong to no one type.
namespace ZarnUtils {

using ExtensionsTime::GetDateTimeFromJSMillis;
using ExtensionsTime::GetJSMillisFromDateTime;
using ExtensionsTime::GetJSMillisFromTimeSpan;
using ExtensionsTime::GetTotalTicksTillEpoch;

/// A key for use within one run, computed over the text's UTF-16 units.
int StringToHash(std::string_view text);
/// Keeps only digits and full stops.
std::string StripCurrency(std::string_view text);
/// "1st", "2nd", "11th". Zero and negative numbers get no suffix.
std::string GetOrdinal(int num);

template <class T>
void Swap(T& first, T& second) {
    std::swap(first, second);
}

/// Fills the array with its own indexes in a random order.
void RandomIndices(std::span<int> indices);
/// Fills the front of `destination` with different entries of `source`, and empties the rest.
void SelectRandomNoRepeat(int numToSelect, std::span<std::string> destination, std::span<const std::string> source);
Vec3 RandomPointInBox(Vec3 centre, Vec3 size);

// On the first mesh at or below the object, whose own copy is changed. Random colours are opaque.
void SetVertexColours(Ref<SceneObject> object, Color colour);
void SetVertexColoursRandom(Ref<SceneObject> object);

// These log an error when the check fails.
void CheckNotNull(Ref<SceneObject> object);
void CheckIsNull(Ref<SceneObject> object);

}  // namespace ZarnUtils
