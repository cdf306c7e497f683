// What the content check asks of the game's sound: every clip is heard, none clips or clicks at either end, and every
// song plays for a minute and a half before it comes round again.

#include <cmath>
#include <set>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundGroup.h"
#include "engine/core/Log.h"
#include "ui/audio/MusicManagerSong.h"

namespace {

constexpr float CEILING_DB = -1;
constexpr float SILENCE = 0.01f;  ///< -40 dBFS: a peak under it is lost under any music.
constexpr float CLICK = 0.01f;    ///< A sound that starts or stops at more than this is heard to click.
constexpr double SHORTEST_SONG_SECONDS = 90;

float Decibels(float amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9f)); }

/// The clips of looping cues, which go on from their last frame to their first instead of fading.
std::set<std::string, std::less<>> LoopingClips() {
    std::set<std::string, std::less<>> clips;
    for (const std::string& cue : Resources::Names(SoundGroup::RESOURCE_KIND)) {
        const Json& details = Resources::Find(SoundGroup::RESOURCE_KIND, cue)->details;
        if (!details["loop"].AsBool()) continue;
        for (const Json& clip : details["clips"].Items()) clips.insert(clip.AsString());
    }
    return clips;
}

/// The baker measures each clip as the game will decode it.
const ContentRule s_clipsAreClean([] {
    const auto loops = LoopingClips();
    for (const std::string& name : Resources::Names(AudioClip::RESOURCE_KIND)) {
        const Json& details = Resources::Find(AudioClip::RESOURCE_KIND, name)->details;
        const Json* peak = details.Find("peak");
        if (!peak) {
            Log::Error("sound {} was baked without its measurements", name);
        } else if (Decibels(peak->AsFloat()) >= CEILING_DB) {
            Log::Error("sound {} peaks at {:.1f} dBFS, which clips: keep it under {} dBFS", name,
                       Decibels(peak->AsFloat()), CEILING_DB);
        } else if (peak->AsFloat() < SILENCE) {
            Log::Error("sound {} is silent", name);
        } else if (!loops.contains(name) && std::max(details["start"].AsFloat(), details["end"].AsFloat()) >= CLICK) {
            Log::Error("sound {} clicks: it starts or ends at {:.3f}", name,
                       std::max(details["start"].AsFloat(), details["end"].AsFloat()));
        }
    }
});

const ContentRule s_songsAreWhole([] {
    for (const Ref<MusicManagerSong>& song : Resources::LoadAll<MusicManagerSong>("")) {
        for (const TrackLevel& level : song->TrackLevels()) {
            double cycle = 0;
            for (size_t position = 0; position < level.Chunks().size(); ++position) {
                const std::string path = song->BasePath() + level.Chunks()[position];
                const Ref<AudioClip> clip = Resources::Load<AudioClip>(path);
                if (!clip) {
                    Log::Error("song {}, level {}, names the missing chunk {}", song->Name(), level.Name(), path);
                    continue;
                }
                const double slot = song->ShortestSlot(int(position), clip->Length());
                if (clip->Length() < slot) {
                    Log::Error("song {}: chunk {} lasts {:.1f} s, which leaves a gap in its slot of {:.1f} s",
                               song->Name(), path, clip->Length(), slot);
                }
                // An intro is heard once: after the last chunk the song comes round to the one after it.
                if (position > 0 || !song->HasIntroChunk()) cycle += slot;
            }
            if (cycle < SHORTEST_SONG_SECONDS) {
                Log::Error("song {}, level {}, plays {:.0f} s before it repeats: a song needs {:.0f} s", song->Name(),
                           level.Name(), cycle, SHORTEST_SONG_SECONDS);
            }
        }
    }
});

}  // namespace
