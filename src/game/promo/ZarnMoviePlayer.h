#pragma once

#include "engine/scene/Component.h"

class RawImage;
class VideoPlayer;

/// Plays a film in a panel for as long as the panel shows, with the music muted meanwhile. The film's own sound is
/// heard only when the player has the music on.
class ZarnMoviePlayer : public Component {
public:
    void Describe(Fields& fields) override;
    /// The panel's close button.
    void OnClose();

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Update() override;
    void OnLanguageChanged(const std::string& code);

    Ref<VideoPlayer> m_videoPlayer;
    Ref<RawImage> m_movieDisplayTexture;
};
