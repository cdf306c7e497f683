#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "leagues/records/LeagueRecords.h"

class Fields;

/// What a player sends about their own profile.
struct ProfileData {
    static constexpr int CONSENT_CHILD = 2;  ///< Bit 1 of `consentFlags`: treated as a child.

    void Describe(Fields& fields);

    std::string displayName;
    std::string flag;
    std::string customData;
    std::string lang;
    int consentFlags = 0;
};

/// The fields every request to the league server begins with. `req` names the request.
struct RequestBase {
    static constexpr const char* REQUEST_ID_PING = "ping";

    explicit RequestBase(std::string requestId) : req(std::move(requestId)) {}
    virtual ~RequestBase() = default;
    virtual void Describe(Fields& fields);

    int v = 1;
    std::string req;
    std::string user;
    std::string token;
};

struct ResponseBase {
    virtual ~ResponseBase() = default;
    virtual void Describe(Fields& fields);
    /// What of the answer is out of the range the game can count with; empty when nothing is.
    virtual std::string OutOfRange() const { return {}; }

    int v = 1;
};

/// What of a table is out of range: its end, or more rows than a league holds.
std::string TableOutOfRange(const LeagueTableData& table);

/// What every answer of the league server carries besides its own fields.
struct ResponseGameBase : ResponseBase {
    void Describe(Fields& fields) override;
    std::string OutOfRange() const override;

    int64_t serverDate = 0;  ///< The server's clock, milliseconds since 1970.
    ServerSyncData sync;
    std::vector<LeagueResultData> results;  ///< A first one with rows announces a finished week.
};

struct RequestLogin : RequestBase {
    struct Response : ResponseGameBase {
        void Describe(Fields& fields) override;

        std::string OutOfRange() const override {
            const std::string why = ResponseGameBase::OutOfRange();
            return why.empty() ? TableOutOfRange(table) : why;
        }

        UserProfileData user;
        LeagueTableData table;
        int maxEventRetries = 3;
        std::string token;       ///< The new access token.
        int xpEventsPosted = 0;  ///< The highest XP generation the server has counted.
    };

    RequestLogin() : RequestBase("login") {}
    void Describe(Fields& fields) override;

    ClientAuthInfo clientAuthInfo;
    int appVer = 0;

protected:
    explicit RequestLogin(std::string requestId) : RequestBase(std::move(requestId)) {}
};

struct RequestTokenRefresh : RequestLogin {
    RequestTokenRefresh() : RequestLogin("refreshToken") {}
};

struct RequestRegisterPlayer : RequestLogin {
    RequestRegisterPlayer() : RequestLogin("register") {}
    void Describe(Fields& fields) override;

    ProfileData profile;
};

struct RequestSetProfileInfo : RequestBase {
    struct Response : ResponseGameBase {
        void Describe(Fields& fields) override;

        UserProfileData user;
    };

    RequestSetProfileInfo() : RequestBase("updateProfile") {}
    void Describe(Fields& fields) override;

    ProfileData profile;
};

struct RequestAddXp : RequestBase {
    static constexpr const char* REQUEST_ID = "addXp";

    struct Response : ResponseGameBase {
        void Describe(Fields& fields) override;
        std::string OutOfRange() const override {
            const std::string why = ResponseGameBase::OutOfRange();
            return why.empty() ? TableOutOfRange(table) : why;
        }

        LeagueTableData table;
        int xpEventsPosted = 0;
    };

    RequestAddXp() : RequestBase(REQUEST_ID) {}
    void Describe(Fields& fields) override;

    std::vector<XpEventData> xpEvents;
};

struct RequestGetLeagueTable : RequestBase {
    struct Response : ResponseGameBase {
        void Describe(Fields& fields) override;
        std::string OutOfRange() const override {
            const std::string why = ResponseGameBase::OutOfRange();
            return why.empty() ? TableOutOfRange(table) : why;
        }

        LeagueTableData table;
    };

    RequestGetLeagueTable() : RequestBase("getTable") {}
};

struct RequestGetLeagueInfo : RequestBase {
    struct Response : ResponseGameBase {
        void Describe(Fields& fields) override;

        std::vector<UserProfileData> profiles;
        LeagueInfoData info;
    };

    RequestGetLeagueInfo() : RequestBase("getLeagueInfo") {}
};

struct RequestReportPlayer : RequestBase {
    struct Response : ResponseGameBase {};

    RequestReportPlayer() : RequestBase("report") {}
    void Describe(Fields& fields) override;

    std::string targetUserId;
    std::string displayedName;  ///< The name the reporter saw.
};
