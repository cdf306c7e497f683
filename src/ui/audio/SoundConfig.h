#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AudioClip;
class RandomState;

/// One sound of a sound bank: its variations by resource name, how loud, how much its pitch wanders, and whether it
/// loops. Variations are played in shuffled cycles, and the one that ended a cycle never starts the next.
class SoundConfig {
public:
    static constexpr int NO_REPLAY_LIMIT = 0;
    /// Seconds.
    static constexpr float DIRTY_PROCESS_DELAY = 1.0f;

    SoundConfig() = default;
    SoundConfig(std::string name, int64_t cueId) : m_cueId(cueId), name(std::move(name)) {}

    void Describe(Fields& fields);

    int64_t CueId() const { return m_cueId; }
    const std::string& Name() const { return name; }
    const std::vector<std::string>& ResourcePaths() const { return m_resourcePaths; }
    void SetResourcePaths(std::vector<std::string> paths) { m_resourcePaths = std::move(paths); }

    bool IsMusic() const { return bool(m_musicClip); }
    Ref<AudioClip> MusicClip() const { return m_musicClip; }
    void SetMusicClip(Ref<AudioClip> clip) { m_musicClip = clip; }
    int VariantCount() const { return m_clips ? int(m_clips->size()) : 0; }
    bool HasVariants() const { return VariantCount() > 1; }
    int LoadCallCount() const { return m_loadCallCount; }

    /// Counted: the clips stay until `UnloadClips` has been called as often. A path that does not load is logged and
    /// left out.
    void LoadClips();
    void UnloadClips();

    /// Nothing when no clips are loaded.
    Ref<AudioClip> GetNextClip();
    int GetNextVariation();
    void ShuffleSelection();
    /// From `random`, or from the shared generator without one.
    float GetPitchInRange(RandomState* random = nullptr) const;

    float baseVolume = 1;
    Vec2 pitchVariation{1, 1};  ///< Minimum and maximum.
    bool looping = false;
    int replayLimit = NO_REPLAY_LIMIT;
    std::string bus;

private:
    std::vector<std::string> m_resourcePaths;
    int64_t m_cueId = 0;
    // NOLINTNEXTLINE(readability-identifier-naming): named as templates and saves name it
    std::string name;
    std::vector<int> m_selectionList;
    int m_currentSelectionIndex = 0;
    std::optional<std::vector<Ref<AudioClip>>> m_clips;
    Ref<AudioClip> m_musicClip;
    int m_loadCallCount = 0;
};
