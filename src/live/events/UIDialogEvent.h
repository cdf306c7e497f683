/*
 * Declares the event dialog with two separate inputs, a mode and a minigame flag, which the Setup
 * struct carries in together. The mode held by the dialog can be read back through Mode(). Widgets
 * are held as Refs to forward-declared types, so files that include this header do not pull in the
 * widget headers.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "ui/dialogs/UIDialogBasic.h"
#include "ui/dialogs/UIDialogManager.h"

class Image;
class RectTransform;
class Label;
class Sprite;
class UITimerText;

/// The dialog that tells the player about a live event or a clam challenge: that one is announced, needs an update of
/// the game, starts, or is over, with the left-over tokens turned into shells.
class UIDialogEvent : public UIDialogBasic {
public:
    static constexpr const char* EVENT_DIALOG = "dialogEvent";

    // Each value is written out, so reordering the names does not change their numbers. DEFAULT is
    // the zero value and also the start value of both Setup::eventState and m_targetEventState.
    enum class EventDialogType { DEFAULT = 0, UPDATE = 1, ANNOUNCED = 2, STARTING = 3, ACTIVE = 4, FINISHING = 5 };

    // A Setup left as constructed asks for DEFAULT and no minigame, so a caller sets only what
    // differs.
    struct Setup : UIDialogSetup {
        EventDialogType eventState = EventDialogType::DEFAULT;
        bool isMinigameChallange = false;
    };

    void Describe(Fields& fields) override;
    void SetUpDialog() override;

    void SetupEvent(EventDialogType mode);
    void UpdateTimer();
    void ShowTimer(bool visible);
    void ShowTokenConversion(bool visible);
    EventDialogType Mode() const { return m_targetEventState; }

protected:
    void ShowDialog() override;
    void HideDialog() override;

private:
    void OnSecond();
    void SetArt(bool minigame);
    void SetEventArt();
    void SetClamChallengeArt();
    void SetDefaultArt();
    void ApplyColours(Color backing, Color recess, Color title, Color text, Color pattern);
    void DoAlert();
    void OnUpdateButtonPressed();
    void OnNotificationReminderPressed();
    bool IsMinigame() const;

    // Recesses, patterns and texts are lists, whereas ApplyColours takes a single colour for each
    // role.
    std::vector<Ref<Image>> m_recesses;
    std::vector<Ref<Image>> m_patterns;
    Ref<Image> m_backing;
    std::vector<Ref<Label>> m_highlightedTexts;
    std::vector<Ref<Label>> m_texts;
    Ref<Label> m_alertText;
    Ref<Image> m_featureArt;
    Ref<Sprite> m_defaultFeatureArt;
    Ref<SceneObject> m_lowerRecess;
    Ref<Label> m_timeHeading;
    Ref<UITimerText> m_timer;
    Ref<SceneObject> m_tokenConversion;
    Ref<RectTransform> m_tokenContent;
    Ref<Image> m_token;
    Ref<Label> m_tokenAmount;
    Ref<Label> m_tokenTitle;
    Ref<Label> m_shellAmount;
    // All five fallback colours start as opaque mid grey, 0.5 in each channel with alpha 1.
    Color m_defaultBackingColor{0.5f, 0.5f, 0.5f, 1};
    Color m_defaultRecessColor{0.5f, 0.5f, 0.5f, 1};
    Color m_defaultTitleColor{0.5f, 0.5f, 0.5f, 1};
    Color m_defaultTextColor{0.5f, 0.5f, 0.5f, 1};
    Color m_defaultPatternColor{0.5f, 0.5f, 0.5f, 1};
    EventDialogType m_targetEventState = EventDialogType::DEFAULT;
};

namespace DialogExtensions {

// The action receives the DialogResult, while onHideComplete receives the dialog itself and may be
// left out, in which case it is an empty Action.
void ShowEventDialog(UIDialogManager& dialogs, Action<DialogResult> action, UIDialogEvent::EventDialogType mode,
                     bool isMinigame, Action<Ref<UIDialogBasic>> onHideComplete = {});

}  // namespace DialogExtensions
