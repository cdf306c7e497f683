#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

class AudioClip;

/// One arrangement of a song: its chunks in order, and how far through them it has got.
class TrackLevel {
public:
    /// As a forced position: any chunk.
    static constexpr int CHUNK_POSITION_RANDOM = -1;

    void Describe(Fields& fields);

    /// Loads the clips. Those that are missing are logged and left out.
    void Init(const std::string& basePath);
    /// Moves on to the next chunk, or to the forced one. Nothing when the level has no chunks.
    Ref<AudioClip> PickChunk(std::optional<int> forcedPosition, bool includeFirst, int& chunkPosition);
    int ChunkPosition() const { return m_chunkPosition; }
    const std::string& Name() const { return m_name; }
    /// As written, before any is loaded.
    const std::vector<std::string>& Chunks() const { return m_chunks; }

private:
    std::string m_name;
    std::vector<std::string> m_chunks;

    std::vector<Ref<AudioClip>> m_clips;  ///< Each once.
    std::vector<int> m_ordering;          ///< Indexes into `m_clips`, in playing order.
    int m_chunkPosition = 0;
};
