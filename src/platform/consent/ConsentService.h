#pragma once

#include <functional>
#include <optional>
#include <string>

/// The desktop consent-management service. It decides from the device's region (or the setting "consentRegion",
/// "GDPR" or "GLOBAL") whether the privacy
/// rules of the European economic area apply, asks the player through a form that the game draws, and writes its
/// answers as the standard TCF values in the platform's shared preferences: "IABTCF_gdprApplies",
/// "IABTCF_TCString" and "IABTCF_PurposeConsents". Its answers come on the main thread at the start of the next frame.
/// A test can make it fail or stay silent.
class ConsentService {
public:
    /// As the service counts them.
    enum class Status { UNKNOWN = 0, NOT_REQUIRED = 1, REQUIRED = 2, OBTAINED = 3 };

    struct Error {
        int code = 0;
        std::string message;
    };
    /// A form for a player who is flagged as under the age of consent.
    static constexpr int ERROR_FORM_UNAVAILABLE = 3;

    /// Draws the form and answers with the purposes consented to, as '0's and '1's from purpose 1 on.
    using FormPresenter = std::function<void(std::function<void(std::string purposes)> answer)>;

    enum class Behaviour { ANSWER, FAIL, SILENT };

    static ConsentService& Instance();

    void RequestInfoUpdate(bool underAgeOfConsent, std::function<void(std::optional<Error>)> done);
    Status ConsentStatus() const { return m_status; }
    /// Forgets the player's answers, as if they had never been asked.
    void Reset();
    void LoadForm(std::function<void(bool loaded, std::optional<Error>)> done);
    void ShowForm(std::function<void(std::optional<Error>)> done);

    void SetFormPresenter(FormPresenter presenter) { m_presenter = std::move(presenter); }
    /// The player's region setting, kept in the shared preferences: empty follows the device's region.
    static constexpr const char* REGION_SETTING = "consentRegion";
    void SetGdprOverride(std::optional<bool> gdpr);
    bool AppliesGdpr() const;
    void SetUpdateBehaviour(Behaviour behaviour) { m_updateBehaviour = behaviour; }
    void SetLoadBehaviour(Behaviour behaviour) { m_loadBehaviour = behaviour; }
    int FormsShown() const { return m_formsShown; }
    /// Back to how the service starts.
    void ResetForTests();

private:
    static void Answer(std::function<void()> answer);

    Status m_status = Status::UNKNOWN;
    bool m_underAge = false;
    bool m_formLoaded = false;
    Behaviour m_updateBehaviour = Behaviour::ANSWER;
    Behaviour m_loadBehaviour = Behaviour::ANSWER;
    FormPresenter m_presenter;
    int m_formsShown = 0;
};
