#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Tracked.h"

/// The desktop advert network. It "fills" every request with a house placeholder that says what it is, plays it for
/// a few seconds of real time and reports through the callbacks that a mobile advert network gives: loaded, opened,
/// closed, failed, impression, paid and reward. It calls them from outside the game's frame (as such networks do
/// from their own threads), so whoever listens must bring them to the main thread. What the player sees is drawn by
/// the game through the presenter. A test can make each format fail, stay silent, or be closed early.
class AdNetwork : public Tracked {
public:
    enum class Format { INTERSTITIAL, REWARDED, REWARDED_INTERSTITIAL, BANNER };

    /// Each tag is either unset or true.
    struct RequestConfiguration {
        std::optional<bool> tagForChildDirectedTreatment;
        std::optional<bool> tagForUnderAgeOfConsent;
    };
    struct Request {
        std::map<std::string, std::string> extras;  ///< "npa" = "1" asks for non-personalised adverts.
    };
    struct Reward {
        std::string type;
        int amount = 0;
    };
    struct PaidValue {
        int64_t valueMicros = 0;
        std::string currency;
        int precision = 0;
    };
    struct Callbacks {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void()> impression;
        std::function<void(const std::string& message)> failed;
        std::function<void(const PaidValue&)> paid;
    };

    /// What a request does on this desktop.
    struct Behaviour {
        enum class Load { FILL, FAIL, SILENT };
        /// WATCH pays at the end; CLOSE_EARLY closes at the same moment without paying; REWARD_AFTER_CLOSE pays a
        /// moment after the close; SILENT never says anything once shown.
        enum class Show { WATCH, CLOSE_EARLY, FAIL, SILENT, REWARD_AFTER_CLOSE };

        Load load = Load::FILL;
        Show show = Show::WATCH;
        float loadSeconds = 0.5f;   ///< Real seconds.
        float watchSeconds = 4.0f;  ///< Real seconds until it closes by itself.
    };

    class Advert;
    class BannerView;

    /// What the game draws while an advert is up. `Closed` is called when it comes down.
    struct Presenter {
        std::function<void(const Advert&)> showFullScreen;
        std::function<void()> hideFullScreen;
        std::function<void(const BannerView&, bool visible)> banner;
    };

    using LoadCallback = std::function<void(std::shared_ptr<Advert>, std::optional<std::string> error)>;

    static AdNetwork& Instance();

    /// The status is "ready".
    void Initialise(std::function<void(const std::string& status)> onComplete);
    bool IsInitialised() const { return m_initialised; }
    void SetRequestConfiguration(RequestConfiguration configuration) { m_configuration = configuration; }
    const RequestConfiguration& GetRequestConfiguration() const { return m_configuration; }
    void SetApplicationMuted(bool muted) { m_muted = muted; }
    bool IsApplicationMuted() const { return m_muted; }
    /// Exactly one callback for each load.
    void Load(Format format, const std::string& unitId, const Request& request, LoadCallback onLoaded);
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, int width, int height, int position);
    /// A mediation network's consent setting, by network and key.
    void SetMediationConsent(const std::string& network, const std::string& key, const std::string& value);
    std::optional<std::string> MediationConsent(const std::string& network, const std::string& key) const;

    void SetPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    void SetBehaviour(Format format, Behaviour behaviour) { m_behaviours[format] = behaviour; }
    const Behaviour& BehaviourOf(Format format) const;
    /// The player closes the advert on screen; before its end a rewarded one gives nothing.
    void CloseShowing();
    /// The full-screen advert on screen, if any.
    const Advert* Showing() const { return m_showing.get(); }
    /// Every request made, for a test to look at.
    const std::vector<Request>& RequestsMade() const { return m_requests; }
    /// Back to how the network starts.
    void ResetForTests();

private:
    friend class Advert;
    friend class BannerView;

    void Later(float seconds, std::function<void()> call);
    void BeginShow(const std::shared_ptr<Advert>& advert, std::function<void(const Reward&)> onReward);
    void EndShow(bool finished);

    bool m_initialised = false;
    bool m_muted = false;
    RequestConfiguration m_configuration;
    std::map<Format, Behaviour> m_behaviours;
    std::map<std::string, std::map<std::string, std::string>> m_mediationConsent;
    std::vector<Request> m_requests;
    Presenter m_presenter;
    std::shared_ptr<Advert> m_showing;
    std::function<void(const Reward&)> m_onReward;
    int m_showNumber = 0;
};

/// One loaded full-screen advert. As a mobile network's, it goes stale an hour after its load.
class AdNetwork::Advert : public std::enable_shared_from_this<Advert> {
public:
    static constexpr double LIFETIME_HOURS = 1;

    Advert(Format format, std::string unitId)
        : m_format(format), m_unitId(std::move(unitId)), m_loadedAt(WallClock::UtcNow()) {}

    Format GetFormat() const { return m_format; }
    const std::string& UnitId() const { return m_unitId; }
    bool IsStale() const { return WallClock::UtcNow() >= m_loadedAt.AddHours(LIFETIME_HOURS); }
    /// False once it has been shown or destroyed, or has gone stale.
    bool CanShowAd() const { return !m_used && !m_destroyed && !IsStale(); }
    void Destroy() { m_destroyed = true; }
    std::string AdapterClassName() const { return "DesktopHouseAdapter"; }
    std::string ResponseInfo() const { return "desktop house advert for " + m_unitId; }
    void SetCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    /// For the rewarded formats, `onReward` hears when the player has earned it.
    void Show(std::function<void(const Reward&)> onReward = {});

private:
    friend class AdNetwork;

    Format m_format;
    std::string m_unitId;
    DateTime m_loadedAt;
    Callbacks m_callbacks;
    bool m_used = false;
    bool m_destroyed = false;
};

/// A strip advert that stays loaded and is shown and hidden.
class AdNetwork::BannerView {
public:
    BannerView(std::string unitId, int width, int height, int position)
        : m_unitId(std::move(unitId)), m_width(width), m_height(height), m_position(position) {}

    void Load(const Request& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsVisible() const { return m_visible; }
    const std::string& UnitId() const { return m_unitId; }
    int Position() const { return m_position; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onLoadFailed;
    std::function<void()> onOpened;
    std::function<void()> onClosed;

private:
    std::string m_unitId;
    int m_width;
    int m_height;
    int m_position;
    bool m_visible = false;
    bool m_destroyed = false;
};
