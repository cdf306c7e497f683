/*
 * Loads the chunks of one song level and steps through them in playing order. `Init` must run
 * before `PickChunk`, which otherwise finds an empty ordering and returns null. Clips are kept
 * once each, and the ordering refers to them by index, so a repeated chunk costs one more index
 * and not a second entry.
 */
#include "ui/audio/TrackLevel.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/extensions/ExtensionsInt.h"

void TrackLevel::Describe(Fields& fields) {
    fields("m_name", m_name);
    fields("m_chunks", m_chunks);
}

void TrackLevel::Init(const std::string& basePath) {
    if (!m_clips.empty()) Log::Error("Initing track level twice!");
    m_clips.clear();
    m_ordering.clear();
    for (const std::string& chunk : m_chunks) {
        const Ref<AudioClip> clip = Resources::Load<AudioClip>(basePath + chunk);
        if (!clip) {
            Log::Error("Song Init: missing chunk {}{}", basePath, chunk);
            continue;
        }
        const auto known = std::ranges::find(m_clips, clip.Get(), &Ref<AudioClip>::Get);
        // Taken before the clip is added: for a new clip the search ends at the list's size, which
        // is the index it is about to get. Chunks a, b, a give two clips and the ordering 0, 1, 0.
        m_ordering.push_back(int(known - m_clips.begin()));
        if (known == m_clips.end()) m_clips.push_back(clip);
    }
    m_chunkPosition = 0;
    if (m_ordering.empty()) Log::Error("Song Init: level {} has no valid chunks. Unplayable", m_name);
}

Ref<AudioClip> TrackLevel::PickChunk(std::optional<int> forcedPosition, bool includeFirst, int& chunkPosition) {
    chunkPosition = 0;
    const int count = int(m_ordering.size());
    if (count == 0) return nullptr;

    // A level that is nothing but its intro has to repeat that.
    const int first = includeFirst || count == 1 ? 0 : 1;
    // Unforced picks step on before they play, so the first one after `Init` gives position 1; to
    // hear position 0 first it has to be forced. With three chunks and the intro left out,
    // position 2 leads to 3, which wraps to 1.
    int position = forcedPosition.value_or(m_chunkPosition + 1);
    if (position == CHUNK_POSITION_RANDOM) position = Random::Range(first, int(m_chunks.size()));
    chunkPosition = m_chunkPosition = ExtensionsInt::Wrap(position, first, count);
    return m_clips[m_ordering[m_chunkPosition]];
}
