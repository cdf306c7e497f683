/*
 * Gives league tests a signed-in player: it writes the games service's key to a folder, issues
 * access codes signed with that key, and builds the requests that use them. SignIn() keeps the
 * user id and token that LoginRequest() and AddXp() send, so it has to run before them. Codes take
 * their times from the server's clock, so they stay fresh after a test moves it.
 */
#pragma once

#include <unistd.h>

#include <fstream>

#include "platform/games/AccessCode.h"
#include "server/ServerFixture.h"
#include "server/league/LeagueCrypto.h"

/// The league server with a games-service folder of its own, and the steps of a player who talks to it.
class LeagueServer : public ServerFixture {
protected:
    // The server must check with this same key: events signed with another one are refused with
    // 570.
    static constexpr const char* CHECKSUM_KEY = "tide-pearl-9Kx3-moon";
    static constexpr const char* SERVICE_KEY = "0123456789abcdef";

    LeagueServer() {
        // The process id keeps test processes that run side by side out of each other's folders.
        m_gamesServiceFolder = std::filesystem::path(testing::TempDir()) / ("league-games-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_gamesServiceFolder);
        // The temporary stream closes at the end of this statement, so the key is on disk before
        // SetUp() runs.
        std::ofstream(m_gamesServiceFolder / "service.key") << SERVICE_KEY;
    }
    ~LeagueServer() override { std::filesystem::remove_all(m_gamesServiceFolder); }

    /// A fresh access code of the games service for `player`; `nonce` takes the code's nonce.
    std::string Code(const std::string& player, std::string& nonce) {
        // The counter gives each code its own nonce ("nonce-1", "nonce-2"), since a code works for
        // one sign-in only.
        nonce = "nonce-" + std::to_string(++m_codes);
        const int64_t now = Server().Clock().NowMs();
        return AccessCode::Issue({player, player, now, now + AccessCode::LIFETIME_MS, nonce}, SERVICE_KEY);
    }
    static std::string Auth(const std::string& code) { return "{\"token\" : \"" + code + "\"}"; }

    static nlohmann::json RegisterRequest(const std::string& code, const std::string& name, int consent = 0) {
        return {
            {"v", 1},
            {"req", "register"},
            {"user", ""},
            {"token", ""},
            {"clientAuthInfo", {{"provider", "LOCAL_MOCK"}, {"data", Auth(code)}}},
            {"appVer", 1},
            {"profile",
             {{"displayName", name}, {"flag", "GB"}, {"customData", ""}, {"lang", "en"}, {"consentFlags", consent}}}};
    }
    nlohmann::json LoginRequest(const std::string& code, int appVer = 1) const {
        return {{"v", 1},
                {"req", "login"},
                {"user", m_user},
                {"token", m_token},
                {"clientAuthInfo", {{"provider", "LOCAL_MOCK"}, {"data", Auth(code)}}},
                {"appVer", appVer}};
    }

    // Returns the raw answer and leaves m_user and m_token alone, so one test can register several
    // players.
    std::pair<int, std::string> Register(const std::string& player, const std::string& name, int consent = 0) {
        return Post("/league", RegisterRequest(Code(player, m_lastNonce), name, consent));
    }
    /// Signs up the first time and logs in after; keeps the user, the token and the answer.
    void SignIn(const std::string& player) {
        const auto [status, body] =
            m_user.empty() ? Register(player, "Mira") : Post("/league", LoginRequest(Code(player, m_lastNonce)));
        // A failed ASSERT leaves only this method; the calling test goes on with the old user and
        // token.
        ASSERT_EQ(status, 200) << body;
        m_lastAnswer = nlohmann::json::parse(body);
        m_user = m_lastAnswer["user"]["id"];
        m_token = m_lastAnswer["token"];
    }

    static nlohmann::json Event(const std::string& type, int score, int generation,
                                const std::string& key = CHECKSUM_KEY) {
        // The checksum covers type, score and generation, so changing one of them calls for a new
        // checksum.
        return {{"eventType", type},
                {"scoreValue", score},
                {"generation", generation},
                {"checksum", static_cast<int64_t>(LeagueCrypto::XpChecksum(type, score, generation, key))}};
    }
    std::pair<int, std::string> AddXp(const std::vector<nlohmann::json>& events) {
        return Post("/league",
                    {{"v", 1}, {"req", "addXp"}, {"user", m_user}, {"token", m_token}, {"xpEvents", events}});
    }

    std::string m_user, m_token, m_lastNonce;
    nlohmann::json m_lastAnswer;
    int m_codes = 0;
};
