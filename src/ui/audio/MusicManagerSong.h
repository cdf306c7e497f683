#pragma once

#include "engine/assets/Asset.h"
#include "ui/audio/TrackLevel.h"

class MusicManager;

/// Where a song starts when it is resumed.
enum class ReplayBehaviourType {
    SONG_POSITION,   ///< At the chunk that was played last.
    TRACK_POSITION,  ///< Each level goes on from its own position.
    RANDOM,
    START,
};

/// A song made of chunks, each from a level drawn at random. The next chunk is always scheduled on the audio clock
/// ahead of time, so the joins are exact whatever the frame rate.
class MusicManagerSong : public Asset {
public:
    static constexpr double IMMEDIATE_SWITCH_PERIOD = 0.1;  ///< Seconds from a request to the first sound.
    static constexpr double PRELOAD_TIME = 0.75;            ///< Seconds that a chunk is scheduled ahead.
    static constexpr int CHUNK_POSITION_RANDOM = TrackLevel::CHUNK_POSITION_RANDOM;

    void Describe(Fields& fields) override;

    void Init(Ref<MusicManager> manager);
    void Play(bool resuming, float delay);
    void UpdateSong();
    void NextChunk(double scheduledTime, bool resuming);
    /// Makes the next chunk the one after the current level's.
    void SwitchLevel(int level);
    void SetNextChunkTime(double time) { m_nextChunkTime = time; }

    int CurrentLevel() const { return m_currentLevel; }
    bool HasIntroChunk() const { return m_chunkLengthFirstChunk >= 0; }
    const std::vector<TrackLevel>& TrackLevels() const { return m_trackLevels; }
    const std::string& BasePath() const { return m_basePath; }
    /// The least time that the chunk at `position` holds the song, whatever the random extra.
    double ShortestSlot(int position, double clipLength) const;

private:
    std::optional<int> ResumePosition() const;
    double SlotLength(int position, Ref<AudioClip> clip) const;

    std::vector<TrackLevel> m_trackLevels;
    std::string m_basePath;
    double m_chunkLength = 30;            ///< Seconds from one chunk to the next; 0 or less for the clip's length.
    float m_chunkRandomLength = 0;        ///< Between half and all of this is added to every slot.
    double m_chunkLengthFirstChunk = -1;  ///< The intro's slot; negative when chunk 0 is no intro.
    float m_baseVolume = 1;
    ReplayBehaviourType m_resumeBehaviour = ReplayBehaviourType::SONG_POSITION;

    int m_currentLevel = 0;
    std::optional<int> m_forceChunkPosition;
    int m_lastPlayedPosition = 0;
    double m_nextChunkTime = 0;
    Ref<MusicManager> m_manager;
};
