#pragma once

#include <optional>

#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "minigames/clam/ClamDialogManager.h"
#include "ui/screens/UIPanelBase.h"

class Image;
class Label;
class UITextTyper;
class UIVideoDialog;
class UITimerText;

/// The clam's words on the home screen: a speech bubble whose lines are typed letter by letter, thought bubbles with
/// the clam's dreams as a slideshow, pauses, and the clam's reaction to each line; and the one-line prompts of an
/// opening, "tap to open" and "choose a pearl".
class UIClamPanel : public UIPanelBase {
public:
    static constexpr float m_speechScaleTime = 0.3f;  ///< Seconds.
    static constexpr const char* PREFIX_SLIDESHOW = "slideshow:";
    /// Seconds an achievement's toast takes to come down or go up again, and the words with it.
    static constexpr float TOAST_SLIDE_TIME = 0.3f;

    void Describe(Fields& fields) override;
    void Show() override;
    void Clear();
    void ShowOpenInfo();
    void ToPick();
    /// Plays the lines, and hides the panel when the last is done.
    Sequence DoClamChat(std::vector<ClamDialogManager::DialogLine> lines);
    Sequence DoDreamSequence(std::string name);
    Sequence SetupBacking(bool isThought);
    Sequence ShowSpeechBubble(bool isThoughtBubble);
    Sequence HideSpeechBubble();
    /// Whether its words or a dream are on the screen.
    bool IsSpeaking() const;
    /// A film in the big thought bubble; null when the clip or the player is missing.
    Ref<UIVideoDialog> LoadVideoDialog(const std::string& clipName);
    static void ReleaseVideoDialog(Ref<UIVideoDialog> video);

protected:
    void Update() override;

private:
    Sequence SayLine(ClamDialogManager::DialogLine line, bool last);
    static void ReactTo(ClamDialogManager::ChatEmotion emotion);
    bool IsSpeechShown() const;
    bool IsThoughtShown() const;
    void AimTailAtClam();
    /// Lifts the words above the clam's eyes where a low, wide window would put them over its face, and keeps them
    /// under an achievement's toast while one shows.
    void KeepClearOfTheClamsEyes();
    /// Moves the words across, where the window leaves room beside them, so that they stand off the prizes over the
    /// volcanoes, their tail still coming down to the clam.
    void KeepClearOfThePrizes();
    /// Where an achievement's toast stands on the screen, in pixels, while one shows over the words' side of it.
    static std::optional<Rect> ToastOverTheWords();

    Ref<Label> m_info;
    Ref<SceneObject> m_thoughtBacking;
    std::vector<Ref<SceneObject>> m_thoughtBubbles;
    Ref<SceneObject> m_clamChat;
    Ref<SceneObject> m_speechBubble;
    Ref<SceneObject> m_speechArrow;
    std::optional<float> m_chatY;     ///< Where the template puts the words, up the screen, in units.
    std::optional<float> m_chatX;     ///< Where the template puts the words, across the screen, in units.
    std::optional<float> m_tailX;     ///< Where the template puts the tail, across the bubble, in units.
    Vec2 m_placedFor{0};              ///< The screen's size, in pixels, when the words last found their place.
    float m_replaceFor = 0;           ///< Unscaled seconds left in which they follow the view to a new shape.
    bool m_placedUnderToast = false;  ///< Whether an achievement's toast showed when they last found their place.
    /// Unscaled seconds since the words began to slide, with a toast that came or went, from where they stood then
    /// (up the screen, in units) and at the size they had.
    float m_slideTime = TOAST_SLIDE_TIME;
    float m_slideFromY = 0;
    float m_slideFromScale = 1;
    Ref<UITextTyper> m_clamChatText;
    Ref<Image> m_dreamImage;
};

/// The countdown to the clam's next prize, over the clam: out of sight until the clam first pays, and while a prize
/// waits to be opened.
class UIClamInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void UpdateTime();

protected:
    void OnStart() override;
    void OnEnabled() override;
    void Update() override;

private:
    Ref<::UITimerText> m_timeTillReady;
    float m_secondTimer = 0;
};
