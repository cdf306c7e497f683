#pragma once

#include "engine/scene/Component.h"

class AudioClip;
class AudioSource;

/// Plays one clip on its own object to preview a sound, and takes the object with it when stopped. Tools and tests
/// use it; the game does not.
class EditorAudioSource : public Component {
public:
    void Play(Ref<AudioClip> clip, float volume, bool loop, float pitch);
    /// Destroys the object at once.
    void Stop();
    bool IsPlaying() const;
    void UpdateOptions(float volume, bool looping);
    /// What a tool calls when it draws this: a preview that has ended cleans up after itself.
    void OnToolDraw();

private:
    Ref<AudioSource> m_source;
};
