#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/core/ServerRoutes.h"

/// The league server: every request is a JSON POST to one address, named by its field `req`. Players sign up and in
/// with a signed access code of the games service, and carry the server's own signed token afterwards; XP events are
/// checked against their checksum and each generation counts once. Each table is a few players and many computer
/// players whose scores grow through the week; at the week's end each table promotes and demotes, and each player's
/// result is delivered once.
class LeagueModule : public ServerModule {
public:
    explicit LeagueModule(const ServerContext& context);
    void AddRoutes(ServerRoutes& routes) override;

    /// Answers one request body; public so that the answers can be looked at without the network.
    ServerResponse Handle(const std::string& body);

private:
    struct User;
    struct Failure {
        int status;
        std::string text;
    };

    // The requests.
    ServerResponse Register(const nlohmann::json& request);
    ServerResponse Login(const nlohmann::json& request, bool refresh);
    ServerResponse AddXp(const nlohmann::json& request, User& user);
    ServerResponse UpdateProfile(const nlohmann::json& request, User& user);
    ServerResponse Report(const nlohmann::json& request, User& user);

    // Who is asking.
    std::optional<std::string> VerifyAccessCode(const nlohmann::json& request, Failure& failure);
    std::optional<User> UserFromToken(const nlohmann::json& request, Failure& failure);
    std::optional<User> LoadUser(const std::string& id);
    void SaveUser(const User& user);
    bool NameAllowed(const std::string& name) const;
    int MinAppVersion() const;

    // Weeks and tables.
    void EnsureCurrentWeek(User& user);
    void CloseGroup(int64_t groupId);
    int64_t JoinGroup(const User& user, int64_t week);
    void TouchGroup(int64_t groupId, const char* column);
    nlohmann::json Table(int64_t groupId, int64_t atMs);
    nlohmann::json Profiles(int64_t groupId);
    nlohmann::json Profile(const User& user) const;
    nlohmann::json Rewards(int64_t groupId);

    // Answers.
    /// With `tellResults`, a finished week's result goes with the answer, and is told once.
    nlohmann::json GameAnswer(User& user, bool tellResults = true);
    nlohmann::json LoginAnswer(User& user, bool tellResults = true);

    int64_t NowMs() const;

    const ServerContext& m_context;
    nlohmann::json m_settings;
    std::string m_signingKey;
};
