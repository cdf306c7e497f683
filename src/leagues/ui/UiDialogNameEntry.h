#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "leagues/LeagueManagerFeature.h"
#include "ui/dialogs/UIDialogBasic.h"

class Image;
class Label;
class RectTransform;
class TextInput;
class UIButton;
class UIButtonPelluna;
class UiContinent;
class UiFlagButton;

/// Where the player picks a display name, a flag and the fish they show in the league. On the first entry it signs
/// the player up; afterwards it changes their profile. It waits at most 30 seconds for the league server.
class UiDialogNameEntry : public UIDialogBasic {
public:
    enum class Status { START = 0, SUCCESS = 1, INVALID = 2 };

    struct Setup : UIDialogSetup {
        bool firstEntry = true;  ///< Signing up.
    };

    static constexpr float DIALOG_TIMEOUT = 30;  ///< Real seconds.
    static constexpr const char* CONTINENT_TABLE = "CONTINENTS/";
    static constexpr Vec2 NORMAL_SIZE{540, 790};
    static constexpr Vec2 FLAG_SIZE{540, 877};

    void Describe(Fields& fields) override;
    void SetUpDialog() override;
    bool ValidateButtons() override { return true; }

    void OnTapOk();
    void OnTapCancel();
    void OnTapFlag();
    void OnTapRandomize();
    void OnTapSwitchFish();
    void OnNameChange();
    void OnServerResult(LeagueManagerFeature::ProfileUpdateResult result);

    Status CurrentStatus() const { return m_status; }
    const std::string& FlagCode() const { return m_flagCode; }

protected:
    void OnClosed() override;
    void HideDialog() override;

private:
    Setup* NameEntrySetup() const { return SetupAs<Setup>(); }
    bool FirstEntry() const { return !NameEntrySetup() || NameEntrySetup()->firstEntry; }
    void BuildFlagButtons();
    void SelectFlag(int index);
    void ClosePicker();
    void ShowTitle(bool shown);
    void ShowError(const std::string& text);
    void OnUpdatedOk();
    void OnBadName();
    void OnServerError(const std::string& text, bool logEvent = true);
    void OnOffline();
    void OnDialogTimedOut();
    void OnUnknownError(const std::string& text);
    void Leave();
    void LogAnalytics(const std::string& name) const;

    Ref<RectTransform> m_panel;
    Ref<Image> m_icon;
    Ref<SceneObject> m_success;
    Ref<TextInput> m_name;
    Ref<Label> m_invalidText;
    Ref<Label> m_infoText;
    Ref<SceneObject> m_info;
    Ref<SceneObject> m_spinner;
    Ref<SceneObject> m_buttonGroup;
    Ref<Image> m_flag;
    Ref<UIButtonPelluna> m_switchFish;
    Ref<Image> m_pelluna;
    Ref<Image> m_switchPelluna;
    Ref<SceneObject> m_flagHolder;
    Ref<RectTransform> m_flagContent;
    Ref<UIButton> m_cancelButton;
    /// Pressed by the back key once the name is taken, when nothing is left but to close.
    Ref<UIButton> m_okButton;
    Ref<UiContinent> m_continentTemplate;
    Ref<SceneObject> m_fishInfo;
    std::vector<Ref<UiFlagButton>> m_flagButtons;
    std::string m_flagCode;
    std::string m_newFish;
    std::optional<int> m_selectedFlag;
    Status m_status = Status::START;
    SequenceHandle m_dialogServerTimeoutHandle;
};
