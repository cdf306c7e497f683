/*
 * Loads the clips of a sound under a call count and chooses which one plays next. GetNextClip
 * takes an index from GetNextVariation, which walks m_selectionList and calls ShuffleSelection
 * when a cycle is used up. A music clip, when set, goes before all of this.
 */
#include "ui/audio/SoundConfig.h"

#include <numeric>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/random/RandomState.h"

void SoundConfig::Describe(Fields& fields) {
    fields("m_resourcePaths", m_resourcePaths);
    fields("m_cueId", m_cueId);
    fields("name", name);
    fields("baseVolume", baseVolume);
    fields("pitchVariation", pitchVariation);
    fields("looping", looping);
    fields("replayLimit", replayLimit);
    fields("bus", bus);
}

void SoundConfig::LoadClips() {
    ++m_loadCallCount;
    if (m_clips) return;
    std::vector<Ref<AudioClip>> clips;
    for (const std::string& path : m_resourcePaths) {
        const Ref<AudioClip> clip = Resources::Load<AudioClip>(path);
        if (clip) {
            clips.push_back(clip);
        } else {
            Log::Error("SoundConfig {} failed to load resource {}", name, path);
        }
    }
    // Set even if no path loaded, so an empty list counts as loaded and is not tried again until
    // it has been unloaded.
    m_clips = std::move(clips);
}

void SoundConfig::UnloadClips() {
    // After two loads the first unload leaves a count of 1 and keeps the clips. A surplus unload
    // ends at 0, not below.
    if (--m_loadCallCount > 0) return;
    m_clips.reset();
    m_loadCallCount = 0;
}

Ref<AudioClip> SoundConfig::GetNextClip() {
    if (IsMusic()) return m_musicClip;
    if (!m_clips) return nullptr;
    const int index = GetNextVariation();
    // With an empty list the index is 0, which this check turns into null.
    return index < int(m_clips->size()) ? (*m_clips)[size_t(index)] : nullptr;
}

int SoundConfig::GetNextVariation() {
    if (VariantCount() < 2 || IsMusic()) return 0;
    if (m_selectionList.empty() || m_currentSelectionIndex >= int(m_selectionList.size())) ShuffleSelection();
    return m_selectionList[size_t(m_currentSelectionIndex++)];
}

namespace {

/// Fisher-Yates over `order` from `first` to the end.
void ShuffleFrom(std::vector<int>& order, size_t first) {
    for (size_t i = first; i + 1 < order.size(); ++i) {
        // The draw includes i itself, so an entry may stay where it is.
        const int j = Random::Range(int(i), int(order.size()));
        std::swap(order[i], order[size_t(j)]);
    }
}

}  // namespace

void SoundConfig::ShuffleSelection() {
    const int count = VariantCount();
    if (int(m_selectionList.size()) == count && count > 1) {
        // The variation heard last sits at the end; whatever is drawn to the front is another one.
        const int r = Random::Range(0, count - 1);
        // After a cycle of 2, 0, 1, r is 0 or 1, so the next one starts with 2 or 0, and 1 comes
        // second at the earliest. With two clips r is 0 and they simply alternate.
        std::swap(m_selectionList[0], m_selectionList[size_t(r)]);
        ShuffleFrom(m_selectionList, 1);
    } else {
        // On first use, or when the number of clips has changed, the list is rebuilt from 0
        // upwards and the last variation heard is not taken into account.
        m_selectionList.resize(size_t(count));
        std::iota(m_selectionList.begin(), m_selectionList.end(), 0);
        ShuffleFrom(m_selectionList, 0);
    }
    m_currentSelectionIndex = 0;
}

float SoundConfig::GetPitchInRange(RandomState* random) const {
    // Equal bounds return without a draw, so a fixed pitch does not advance the caller's
    // generator.
    if (pitchVariation.x == pitchVariation.y) return pitchVariation.x;
    if (random) return random->Range(pitchVariation.x, pitchVariation.y);
    return Random::Range(pitchVariation.x, pitchVariation.y);
}
