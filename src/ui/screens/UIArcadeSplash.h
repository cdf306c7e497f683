#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/Component.h"

class RawImage;
class RenderTexture;
class VideoClip;
class VideoPlayer;

/// The start-up scene's intro film, chosen among several to fit the screen best. The first launch always plays it to
/// the end; later ones may tap it away. Then the game's own first scene is loaded.
class UIArcadeSplash : public Component {
public:
    static constexpr const char* ARCADE_FIRST_LOAD_KEY = "hasSeenArcadeSplash";

    struct ClipSize {
        int width = 0, height = 0;
    };

    void Describe(Fields& fields) override;
    void OnTapScreen();

    /// The clip whose shape is nearest the screen's (by width per height in hundredths), and among those of that shape
    /// the nearest in pixels; earlier ones win ties. Nothing for no clips.
    static std::optional<size_t> ChooseClip(std::span<const ClipSize> clips, ClipSize screen);

protected:
    void OnStart() override;
    void Update() override;

private:
    void OnPrepared();
    void StartMain();

    std::vector<Ref<VideoClip>> m_clips;
    // NOLINTBEGIN(readability-identifier-naming): names the design fixes
    Ref<VideoPlayer> videoPlayer;
    Ref<RawImage> rawImage;
    bool canSkip = false;
    bool hasStarted = false;
    bool startMainCalled = false;
    // NOLINTEND(readability-identifier-naming)
    std::string m_mainScene = "bootstrap";  ///< The scene that the splash makes way for.
    std::unique_ptr<RenderTexture> m_target;
};
