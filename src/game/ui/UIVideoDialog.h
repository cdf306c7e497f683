#pragma once

#include "engine/scene/Component.h"

class RawImage;
class VideoPlayer;

/// Plays a film in a raw image, which fades in once there is a picture to show.
class UIVideoDialog : public Component {
public:
    void Describe(Fields& fields) override;
    /// False if there is no such clip.
    bool PlayVid(const std::string& clipName);
    void Release();
    bool IsFinished() const { return m_finished; }

protected:
    void OnCreated() override;

private:
    void Update() override;

    Ref<VideoPlayer> m_player;
    Ref<RawImage> m_image;
    bool m_finished = false;
};
