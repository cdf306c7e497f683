#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"

/// The clam's store of chats: the dialogue of each onboarding point, a few others by name, and lists of random chats,
/// "ouch" lines for a hard landing and lines for the league's weekly reset. The home state holds it and plays them.
class ClamDialogManager : public Asset {
public:
    enum class ChatEmotion { DEFAULT = 0, EXCITED = 1, JUMP = 2, CALM = 3 };
    enum class Insertion { NONE = 0, EVENT_COLLECTIBLE = 1, NUM_EVOLVE = 2 };
    /// What the home does once a dialogue has been said.
    enum class Action {
        NONE = 0,
        HINT = 1,
        CLAM = 2,
        EXPAND = 3,
        NOTIFICATIONS = 4,
        RATE_GAME = 5,
        GIVE_GEMS = 6,
        EVENT_SPECIAL_CLAM = 7,
        OPEN_SHOP = 8,
        LONG_TIME_CLAM = 9,
        LEAGUE_EXPAND = 10,
        LEAGUE_CHAMP = 11,
        MAILBOX_EXPAND = 12,
    };

    /// One line: a term, "<pause>", or "slideshow:" and a slideshow's name; and how the clam reacts as it starts.
    struct DialogLine {
        void Describe(Fields& fields);
        std::string line;
        ChatEmotion emotion = ChatEmotion::DEFAULT;
        Insertion insertion = Insertion::NONE;
        bool isThought = false;
    };

    struct Dialog {
        void Describe(Fields& fields);
        std::string id;
        std::vector<DialogLine> preChat;
        Action action = Action::NONE;
        bool autoAcknowledge = true;
        std::vector<DialogLine> postChat;
        bool currentLanguageSupported = true;  ///< Not read from the data.
    };

    struct DialogRandom {
        void Describe(Fields& fields);
        std::string id;
        std::vector<DialogLine> lines;
    };

    void Describe(Fields& fields) override;
    void Init() {}

    /// The dialogue of an onboarding point, or null.
    const Dialog* GetHintDialog(const std::string& triggerName) const;
    /// Null when there are none.
    const DialogRandom* GetRandomDialog() const;
    const DialogRandom* GetRandomOuchDialog() const;
    const DialogRandom* GetRandomLeagueRolloverDialog() const;
    const Dialog* GetMiscDialog(const std::string& name) const;
    const std::vector<Dialog>& OnboardingDialogs() const { return m_onboardingDialogs; }
    const std::vector<DialogRandom>& RandomDialogs() const { return m_randomDialogs; }
    const std::vector<DialogRandom>& RandomOuchDialogs() const { return m_randomOuchDialogs; }
    const std::vector<DialogRandom>& RandomLeagueRolloverDialogs() const { return m_randomLeagueRolloverDialogs; }

private:
    std::vector<Dialog> m_onboardingDialogs, m_miscDialogs;
    std::vector<DialogRandom> m_randomDialogs, m_randomOuchDialogs, m_randomLeagueRolloverDialogs;
};
