#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;
class RawImage;
class VideoPlayer;

/// The trailer of another of our games, in a panel that plays it while it shows, with a subtitle under the logo in
/// Japanese and Chinese. A tap on the panel opens the game's page in the store, which is a setting of the panel.
class TavroskCrossPromo : public Component {
public:
    void Describe(Fields& fields) override;
    void OnClose();
    void OnClickedTitle();
    /// Shows the subtitle that suits the language, or none.
    void ApplyLanguage(const std::string& code);

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Update() override;

    Ref<VideoPlayer> m_tavroskVideoPlayer;
    Ref<RawImage> m_tavroskPromoTexture;
    Ref<Image> m_logoSubtitle;
    std::string m_storeLink;
};
