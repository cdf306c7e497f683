/*
 * Schedules a song chunk by chunk on the audio clock. Play sets the time and position of the first
 * chunk, UpdateSong calls NextChunk when that time is less than PRELOAD_TIME away, and NextChunk
 * starts a clip and moves m_nextChunkTime on by the slot's length. Init has to come first, since
 * the sources are reached through the manager. m_forceChunkPosition carries a single choice of
 * position from Play or SwitchLevel to the next NextChunk.
 */
#include "ui/audio/MusicManagerSong.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "ui/audio/MusicManager.h"

REGISTER_TYPE(MusicManagerSong);

void MusicManagerSong::Describe(Fields& fields) {
    fields("m_trackLevels", m_trackLevels);
    fields("m_basePath", m_basePath);
    fields("m_chunkLength", m_chunkLength);
    fields("m_chunkRandomLength", m_chunkRandomLength);
    fields("m_chunkLengthFirstChunk", m_chunkLengthFirstChunk);
    fields("m_baseVolume", m_baseVolume);
    fields("m_resumeBehaviour", m_resumeBehaviour);
}

void MusicManagerSong::Init(Ref<MusicManager> manager) {
    m_manager = manager;
    m_lastPlayedPosition = 0;
    for (TrackLevel& level : m_trackLevels) level.Init(m_basePath);
}

std::optional<int> MusicManagerSong::ResumePosition() const {
    switch (m_resumeBehaviour) {
        case ReplayBehaviourType::SONG_POSITION: return m_lastPlayedPosition;
        case ReplayBehaviourType::RANDOM: return CHUNK_POSITION_RANDOM;
        case ReplayBehaviourType::START: return 0;
        case ReplayBehaviourType::TRACK_POSITION: break;
    }
    return std::nullopt;
}

void MusicManagerSong::Play(bool resuming, float delay) {
    m_currentLevel = 0;
    m_nextChunkTime = Audio::Clock() + IMMEDIATE_SWITCH_PERIOD + delay;
    m_forceChunkPosition = resuming ? ResumePosition() : 0;
    // A delayed start is left to UpdateSong: with a delay of 5 the chunk is due in 5.1 seconds and
    // gets scheduled once less than 0.75 remain, about 4.35 seconds from now.
    if (delay <= 0) NextChunk(m_nextChunkTime, resuming);
}

void MusicManagerSong::UpdateSong() {
    const Ref<AudioSource> source = m_manager ? m_manager->GetSource().GetCurrent() : nullptr;
    if (!source) return;
    if (m_nextChunkTime - Audio::Clock() < PRELOAD_TIME && !m_manager->IsHeld()) {
        // A hold can outlast the slot it stopped in. The song goes on from now with its next chunk, rather than
        // starting at once every chunk whose time passed, all heard together.
        m_nextChunkTime = std::max(m_nextChunkTime, Audio::Clock() + IMMEDIATE_SWITCH_PERIOD);
        NextChunk(m_nextChunkTime, true);
    }
    // Both sources: the chunk that is still being heard has to follow a mute as well.
    m_manager->GetSource().SetVolume(m_baseVolume * m_manager->Volume());
}

void MusicManagerSong::NextChunk(double scheduledTime, bool resuming) {
    if (m_trackLevels.empty() || !m_manager || !m_manager->GetSource().GetCurrent()) return;
    // Switching comes first, so the new chunk goes to the other source and the current one can
    // ring out.
    m_manager->GetSource().Switch();

    TrackLevel& level = m_trackLevels[Random::Range(0, int(m_trackLevels.size()))];
    // UpdateSong passes true for the chunks that follow, so an intro is not offered again in the
    // middle of a song.
    const bool includeFirst = !(resuming && HasIntroChunk());
    int position = 0;
    // The exchange empties the forced position, so it applies to this chunk alone.
    const Ref<AudioClip> clip = level.PickChunk(std::exchange(m_forceChunkPosition, {}), includeFirst, position);

    const Ref<AudioSource> source = m_manager->GetSource().GetCurrent();
    source->SetClip(clip);
    source->PlayScheduled(scheduledTime);
    // Adds to the planned time, not to the clock, so a late frame does not shift the next join.
    // Callers pass m_nextChunkTime as the scheduled time, which keeps the two in step.
    m_nextChunkTime += SlotLength(position, clip);
    m_lastPlayedPosition = level.ChunkPosition();
}

double MusicManagerSong::SlotLength(int position, Ref<AudioClip> clip) const {
    if (position <= 0 && HasIntroChunk()) return m_chunkLengthFirstChunk;
    // A chunk length of 30 with a random length of 4 gives a slot of 32 to 34 seconds. With
    // neither a fixed length nor a clip, only the random part is left.
    const double length = m_chunkLength > 0 ? m_chunkLength : clip ? clip->Length() : 0;
    return length + Random::Range(m_chunkRandomLength / 2, m_chunkRandomLength);
}

// Has to follow the same cases as SlotLength, with the random part at its minimum: 32 for the 30
// and 4 above.
double MusicManagerSong::ShortestSlot(int position, double clipLength) const {
    if (position <= 0 && HasIntroChunk()) return m_chunkLengthFirstChunk;
    return (m_chunkLength > 0 ? m_chunkLength : clipLength) + m_chunkRandomLength / 2;
}

void MusicManagerSong::SwitchLevel(int level) {
    if (m_trackLevels.empty()) return;
    level = std::clamp(level, 0, int(m_trackLevels.size()) - 1);
    // Cleared before the early return, so asking for the level that is already current also drops
    // a position still waiting.
    m_forceChunkPosition.reset();
    if (level == m_currentLevel) return;
    m_forceChunkPosition = m_trackLevels[m_currentLevel].ChunkPosition() + 1;
    m_currentLevel = level;
}
