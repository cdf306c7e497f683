/*
 * Plays one intro film into a render texture and then loads the main scene. OnStart picks a clip
 * and starts preparing it, OnPrepared reveals the image and begins playback, and the film's end or
 * a tap leads to StartMain. Three flags keep this in order, since the player's callback, the
 * frames and the taps come independently of each other.
 */
#include "ui/screens/UIArcadeSplash.h"

#include <cstdlib>

#include "engine/Application.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"

REGISTER_TYPE(UIArcadeSplash);

void UIArcadeSplash::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_clips", m_clips);
    fields.Required("videoPlayer", videoPlayer);
    fields.Required("rawImage", rawImage);
    fields("m_mainScene", m_mainScene);
    fields.Callable("OnTapScreen", this, &UIArcadeSplash::OnTapScreen);
}

namespace {

// Whole hundredths put nearly equal shapes in one group: 1920x1080 and 1280x720 both give 177, and
// 1080x1920 gives 56. A height of zero gives 0 instead of a division by zero.
int AspectKey(UIArcadeSplash::ClipSize size) { return size.height > 0 ? size.width * 100 / size.height : 0; }

}  // namespace

std::optional<size_t> UIArcadeSplash::ChooseClip(std::span<const ClipSize> clips, ClipSize screen) {
    // Groups by shape, in the order in which their first clip comes.
    std::vector<std::pair<int, std::vector<size_t>>> groups;
    for (size_t i = 0; i < clips.size(); ++i) {
        const int key = AspectKey(clips[i]);
        auto group = std::ranges::find(groups, key, &std::pair<int, std::vector<size_t>>::first);
        if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
        group->second.push_back(i);
    }
    if (groups.empty()) return std::nullopt;
    const int screenKey = AspectKey(screen);
    // min_element returns the first of equal candidates, so the order of the groups settles ties.
    const auto nearest = std::ranges::min_element(
        groups, {}, [screenKey](const auto& group) { return std::abs(group.first - screenKey); });
    // On a 1920x1080 screen, 1280x720 is off by 360 + 640 = 1000 and 3840x2160 by 1080 + 1920 =
    // 3000, so the smaller clip wins.
    return *std::ranges::min_element(nearest->second, {}, [&](size_t i) {
        return std::abs(clips[i].height - screen.height) + std::abs(clips[i].width - screen.width);
    });
}

void UIArcadeSplash::OnStart() {
    Application::SetTargetFrameRate(60);
    std::vector<ClipSize> sizes;
    sizes.reserve(m_clips.size());
    // A missing clip still gets an entry, so that the chosen index fits m_clips.
    for (const Ref<VideoClip>& clip : m_clips)
        sizes.push_back(clip ? ClipSize{clip->Width(), clip->Height()} : ClipSize{});
    const std::optional<size_t> chosen = ChooseClip(sizes, {Screen::Width(), Screen::Height()});
    if (!chosen || !m_clips[*chosen]) {
        Log::Error(
            "UIArcadeSplash: being used but no valid videos found... check the scene to make sure "
            "UIArcadeSplash.m_clips has been set");
        StartMain();
        return;
    }
    const Ref<VideoClip> clip = m_clips[*chosen];
    m_target = std::make_unique<RenderTexture>(clip->Width(), clip->Height());
    videoPlayer->SetTargetTexture(m_target.get());
    rawImage->SetTexture(m_target.get());
    // Stays hidden until OnPrepared, as the texture has no picture of the film yet.
    rawImage->SetEnabled(false);
    videoPlayer->SetClip(clip);
    // Subscribed before Prepare, so that the completion cannot be missed.
    videoPlayer->prepareCompleted += {this, &UIArcadeSplash::OnPrepared};
    videoPlayer->Prepare();
}

void UIArcadeSplash::OnPrepared() {
    if (hasStarted) return;
    rawImage->SetEnabled(true);
    videoPlayer->Play();
    // Update takes a player that is not playing for a finished film, so this must stay false until
    // Play has been called.
    hasStarted = true;
    // Read before StartMain writes the key, so on the first launch it is 0 and taps do nothing.
    // Until this point taps are ignored on later launches too.
    canSkip = Platform::Preferences().GetInt(ARCADE_FIRST_LOAD_KEY, 0) != 0;
}

void UIArcadeSplash::Update() {
    if (hasStarted && !videoPlayer->IsPlaying()) StartMain();
}

void UIArcadeSplash::OnTapScreen() {
    if (!canSkip) return;
    videoPlayer->Stop();
    StartMain();
}

void UIArcadeSplash::StartMain() {
    // After a tap stops the film, Update may also see it as ended; the scene must still be loaded
    // just once.
    if (startMainCalled) return;
    startMainCalled = true;
    Platform::Preferences().SetInt(ARCADE_FIRST_LOAD_KEY, 1);
    Scene::Load(m_mainScene);
}
