#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/player/UIOptionHandler.h"
#include "framework/save/StateSaveContainer.h"

enum class SimpleOptionState { UNSET, ON, OFF };
enum class NotificationState { UNREQUESTED, ACCEPTED, DECLINED_NEVER_REQUESTED, DECLINED_REQUESTED };

struct PlayerOptionsData : StateSaveBase {
    void Describe(Fields& fields) override;
    void UpdateOption(const std::string& id, int value);
    std::optional<int> GetOption(const std::string& id) const;

    NotificationState notifications = NotificationState::UNREQUESTED;
    SimpleOptionState soundEffects = SimpleOptionState::ON;
    SimpleOptionState music = SimpleOptionState::ON;
    std::vector<std::string> additionalIds;  ///< The custom options that have been set at least once.
    std::vector<int> additionalValues;
};

/// The player's settings: music, sound effects, notifications, and integer options that the game and its features
/// register by id. Every setter raises its event and then writes the record. Before Init, options can only be
/// registered.
class PlayerOptions {
public:
    /// The handler of an OptionDefine that names no other.
    class PlayerOptionsUIHandler : public UIOptionHandler {
    public:
        bool IsToggleType() const override { return true; }
        int GetOptionState() const override;
        bool OnUIValueChanged(int value) override;
    };

    explicit PlayerOptions(FeatureManager& featureManager);
    void Init();

    bool SoundEffects() const { return State().soundEffects != SimpleOptionState::OFF; }
    void SetSoundEffects(bool enabled);
    bool Music() const { return State().music != SimpleOptionState::OFF; }
    void SetMusic(bool enabled);
    NotificationState Notifications() const { return State().notifications; }
    void SetNotifications(NotificationState state);

    void RegisterPlayerOption(const std::string& id, int defaultValue);
    /// An id that was never registered is an error, reads as 0 and cannot be set. A bool is stored as 1 or 0.
    int GetCustomOptionInt(const std::string& id) const;
    bool GetCustomOption(const std::string& id) const { return GetCustomOptionInt(id) > 0; }
    void SetCustomOption(const std::string& id, int value);
    float GetProgressOfOptionRange(const OptionDefine& define) const;
    /// The action receives the id.
    void RegisterCustomOptionEvent(const std::string& id, Action<const std::string&> action);
    void UnregisterCustomOptionEvent(const std::string& id, const Action<const std::string&>& action);

    PlayerOptionsData& State() const { return m_stateSaveContainer->State(); }
    void SaveOptions() { m_stateSaveContainer->SaveState(); }

    Event<bool> OnSetOptionSoundEffects;
    Event<bool> OnSetOptionMusic;
    Event<bool> OnSetOptionGameServices;
    Event<NotificationState> OnSetOptionNotifications;

private:
    struct PlayerOption {
        std::string id;
        int value = 0;
        Event<const std::string&> OnChangedEvent;
    };

    void TakeStoredValue(PlayerOption& option) const;

    std::vector<PlayerOption> m_registeredOptions;
    std::unique_ptr<StateSaveContainer<PlayerOptionsData>> m_stateSaveContainer;
    bool m_isIntited = false;
};
