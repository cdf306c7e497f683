#pragma once

#include "engine/assets/Asset.h"
#include "ui/audio/AudioCue.h"

namespace CommonSoundDefines {

inline const SoundCue SHOW_PANEL = SoundCue::Create("event:/showPanel", -1);
inline const SoundCue HIDE_PANEL = SoundCue::Create("event:/hidePanel", -2);

}  // namespace CommonSoundDefines

/// The playlists of the "audioManager" template.
namespace SoundDefines {

inline const MusicCue ambient0 = MusicCue::Create("ambient0", 1);
inline const MusicCue music0 = MusicCue::Create("music0", 2);
inline const MusicCue music1 = MusicCue::Create("music1", 3);
inline const MusicCue music2 = MusicCue::Create("music2", 4);

}  // namespace SoundDefines

/// A data asset with no fields.
class MusicDefines : public Asset {};
