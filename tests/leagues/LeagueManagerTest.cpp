/*
 * Drives the league manager through sign-up, login, token refresh, XP, weekly results and profile
 * changes without a network. A call on League() ends in a request that ScriptedClient queues; the
 * test reads its JSON, then Answer or Fail takes it off the queue and runs its callbacks, after
 * which state and events are checked. Time passes through WallClock::Advance for the calendar and
 * RunSeconds for game time. Relaunch replaces the manager while the save and the options stay,
 * which shows what is carried over.
 */
#include <unistd.h>

#include <deque>

#include "engine/core/Fields.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/TimeManager.h"
#include "framework/save/GameSave.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/client/LeagueClientBase.h"
#include "leagues/rules/TitleConfigPelluna.h"
#include "platform/Platform.h"
#include "platform/encoding/Base64.h"
#include "services/gameservices/GameServicesFeature.h"
#include "support/EngineTest.h"

namespace {

using LoginState = LeagueManagerFeature::LoginState;
using Result = LeagueManagerFeature::ProfileUpdateResult;

/// Holds every request until the test answers it.
class ScriptedClient : public LeagueClientBase {
public:
    // The address is ignored, so nothing leaves the process.
    void Init(FeatureManager&, const std::string&) override {}

    struct Sent {
        std::shared_ptr<RequestPromise> promise;
        std::string json;
    };
    // Oldest first: new requests go to the back, and the helpers of the fixture search from the
    // front.
    std::deque<Sent> m_sent;

protected:
    // The JSON is taken at the moment of sending, so a test sees the request as it was then, even
    // if the manager changes its own data before the answer.
    void DoRequest(std::shared_ptr<RequestPromise> promise) override {
        promise->InvokeOnRequested();
        m_sent.push_back({promise, Records::ToJson(promise->Request())});
    }
};

// Points to the client made last and does not own it: the manager holds the unique_ptr. Start()
// makes a new manager, so a reference taken from Client() before a relaunch must not be used after
// it.
ScriptedClient* s_client = nullptr;

class TestLeague : public LeagueManagerFeature {
public:
    using LeagueManagerFeature::LeagueManagerFeature;

protected:
    std::unique_ptr<ILeagueClient> CreateClient() override {
        auto client = std::make_unique<ScriptedClient>();
        s_client = client.get();
        return client;
    }
};

/// A games service that is signed in, and gives a code unless told not to.
class TestGames : public GameServicesFeature {
public:
    explicit TestGames(::FeatureManager& features)
        : GameServicesFeature(features, GameServiceDefines::Provider::LOCAL_MOCK) {}
    bool LoadSettings() override { return true; }
    void Init() override {}
    // There are three outcomes: the callback is kept for later, gets a code at once, or gets null
    // for a failed request. Holding is checked first, so s_givesCode has no effect while
    // s_holdsCodes is set.
    void PlatformGetAuthTokenInfo(AuthTokenInfoCallback callback) override {
        if (s_holdsCodes) return s_held.push_back(std::move(callback));
        callback(s_givesCode ? std::make_shared<const std::map<std::string, std::string>>(
                                   std::map<std::string, std::string>{{"token", "code-1"}})
                             : nullptr);
    }
    std::string GetCurrentPlayerAvatar() override { return ""; }
    std::string Username() override { return "mira"; }
    std::string PlayerDisplayName() override { return "Mira"; }
    std::string PlayerId() override { return "g1"; }
    bool AllowsInGameLogin() override { return true; }
    void InitPlatform() override {}
    void Authenticate() override {}
    bool SubmitScoreInternal(int64_t, const std::string&, int64_t) override { return true; }
    std::shared_ptr<LeaderboardBase> CreateLeaderboard() override { return nullptr; }
    void PlatformLoadScores(std::shared_ptr<LeaderboardBase>) override {}
    bool IsLoggedIn() override { return s_signedIn; }

    // These switches are static so that a test can set them before a feature exists and they
    // survive a relaunch. They survive a test as well, which is why the fixture's constructor puts
    // them back.
    static inline bool s_givesCode = true;
    static inline bool s_signedIn = true;
    /// Codes that were asked for and not given yet, while the service holds them.
    static inline bool s_holdsCodes = false;
    static inline std::deque<AuthTokenInfoCallback> s_held;
};

// Builds a token in the three-part JWT form, header.payload.signature, with a fixed third part.
// The expiry is in seconds, so callers divide the clock's milliseconds by 1000. The same expiry
// gives the same text, which lets a test rebuild the token it expects to see in a request.
std::string Token(int64_t expSeconds) {
    auto url = [](std::string text) {
        // JWT parts use the URL form of Base64: '-' and '_' stand in for '+' and '/', and the '='
        // padding is cut off.
        for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
        while (!text.empty() && text.back() == '=') text.pop_back();
        return text;
    };
    return url(Base64::Encode(R"({"alg":"HS256"})")) + "." +
           url(Base64::Encode(R"({"sub":"u1","exp":)" + std::to_string(expSeconds) + "}")) + ".c2ln";
}

// Rows are kept in the order given, not sorted by XP, so tests can check that the manager does the
// sorting. The end lies three days ahead of the test's clock, so the week is still running.
LeagueTableData Table(std::vector<std::pair<std::string, int>> rows, int rank = 3) {
    LeagueTableData table;
    for (auto& [id, xp] : rows) table.rows.push_back({id, xp, {}});
    table.rank = rank;
    table.top = 1;
    table.mid = 2;
    table.endTime = ExtensionsTime::ToJsMillis(WallClock::UtcNow() + TimeSpan::FromDays(3));
    return table;
}

// There are two feature managers here. m_features lives as long as the test and carries the
// options; m_features_ holds the league and the games service and is thrown away at a relaunch.
class LeagueManager : public EngineTest {
protected:
    // The options are built on m_features, so the save must be shared there first. Start() comes
    // last because it hands the options on to the second manager.
    LeagueManager() {
        TestGames::s_givesCode = true;
        TestGames::s_signedIn = true;
        TestGames::s_holdsCodes = false;
        TestGames::s_held.clear();
        m_features.SetSharedProperty(SharedFeatureKeys::GAME_SAVE, static_cast<IGameSave*>(&m_save));
        m_options.emplace(m_features);
        Start();
    }
    // The features go first, while the platform still exists, then the platform, and its directory
    // last.
    ~LeagueManager() override {
        m_features_.reset();
        m_platform.reset();
        std::filesystem::remove_all(m_profile);
    }

    /// A fresh manager over the same store, as after a relaunch.
    void Start() {
        // The assignment destroys the previous manager with its features. What a relaunch carries
        // over lies in the fixture's own members, such as m_save and m_options.
        m_features_ = std::make_unique<FeatureManager>();
        FeatureManager& features = *m_features_;
        features.SetSharedProperty(SharedFeatureKeys::GAME_SAVE, static_cast<IGameSave*>(&m_save));
        features.SetSharedProperty(SharedFeatureKeys::PLAYER_OPTIONS, &m_options.value());
        features.SetSharedProperty(SharedFeatureKeys::TIME_MANAGER, &m_time);
        features.SetSharedProperty(SharedFeatureKeys::GAME_VERSION, 7);
        features.SetSharedProperty(SharedFeatureKeys::LEAGUE_TITLE_CONFIG, static_cast<TitleConfigBase*>(&m_rules));
        features.ActivateFeature(FeatureType::Of<GameServicesFeature, TestGames>());
        features.ActivateFeature(FeatureType::Of<LeagueManagerFeature, TestLeague>());
        m_options.value().Init();
        // The league starts last, when the shared properties are set, both features are active and
        // the options are initialised.
        League().Init();
    }
    // The save event comes first so that the old manager can write out its state, such as XP not
    // yet sent, before Start() destroys it.
    void Relaunch() {
        m_features_->BroadcastGameFeatureEvent(GameFeatureEventTypes::OnGameSaved, this);
        Start();
    }

    LeagueManagerFeature& League() { return *m_features_->GetFeature<LeagueManagerFeature>(); }
    ScriptedClient& Client() { return *s_client; }
    /// The oldest request not yet answered, as JSON.
    std::string NextRequest() { return Client().m_sent.empty() ? "" : Client().m_sent.front().json; }

    /// Takes the oldest request of that name, or else the oldest of all.
    ScriptedClient::Sent Take(const std::string& req = "") {
        auto& sent = Client().m_sent;
        if (sent.empty()) {
            ADD_FAILURE() << "No request was sent.";
            // The empty Sent has a null promise. Answer and Fail return on that, so a missing
            // request is reported as a test failure and not as a crash.
            return {};
        }
        auto found = std::ranges::find_if(sent, [&](const auto& s) { return s.promise->RequestTypeId() == req; });
        // The fallback also applies to a name that matches nothing: the oldest request is taken
        // instead, with no failure reported.
        if (found == sent.end()) found = sent.begin();
        // Copied before the erase, which makes the iterator invalid.
        ScriptedClient::Sent taken = *found;
        sent.erase(found);
        return taken;
    }
    // Looks without taking, and has no fallback: a name that is not queued gives an empty string.
    std::string Peek(const std::string& req) {
        for (const auto& s : Client().m_sent) {
            if (s.promise->RequestTypeId() == req) return s.json;
        }
        return "";
    }

    // The request leaves the queue before its callbacks run. Requests that those callbacks send
    // are therefore next in line, as in SignUp, where the first answer sets off the request that
    // the second one answers.
    void Answer(const std::string& json, const std::string& req = "") {
        auto sent = Take(req);
        if (!sent.promise) return;
        sent.promise->InvokeOnSuccess(json);
        sent.promise->InvokeOnComplete();
    }
    void Fail(RequestErrorCodes code, const std::string& req = "") {
        auto sent = Take(req);
        if (!sent.promise) return;
        sent.promise->InvokeOnError(code);
        sent.promise->InvokeOnComplete();
    }
    // The default token expires at 4,000,000,000 s, in the year 2096, so a login does not run into
    // a token refresh by accident. posted is the number of XP events the server says it has
    // counted for this user.
    static std::string LoginAnswer(const std::string& id, const LeagueTableData& table, int posted = 0,
                                   const std::string& token = Token(4'000'000'000)) {
        RequestLogin::Response answer;
        answer.user.id = id;
        answer.user.displayName = "server name";
        answer.user.flag = "GB";
        answer.table = table;
        answer.token = token;
        answer.xpEventsPosted = posted;
        return Records::ToJson(answer);
    }
    static std::string Profiles(std::vector<std::pair<std::string, std::string>> names) {
        RequestGetLeagueInfo::Response answer;
        for (auto& [id, name] : names) answer.profiles.push_back({.id = id, .displayName = name, .flag = "GB"});
        return Records::ToJson(answer);
    }

    /// Registered as "u1" named "Mira", in a table with two rivals whose profiles are known.
    void SignUp(int posted = 0) {
        ProfileData profile;
        profile.displayName = "Mira";
        profile.flag = "GB";
        League().RequestRegisterPlayer(profile, {&m_scope, [this](Result result) { m_result = result; }});
        Answer(LoginAnswer("u1", Table({{"r1", 50}, {"u1", 0}, {"r2", 30}}), posted));
        Answer(Profiles({{"r1", "Ana"}, {"u1", "Mira"}, {"r2", "Bo"}}));
    }

    const std::filesystem::path m_profile = testing::TempDir() + "pelluna-league-" + std::to_string(getpid());
    // Must stay below m_profile, since members are built in order of declaration and the config
    // reads the path.
    std::optional<Platform> m_platform{std::in_place, PlatformConfig{m_profile, true}};
    // Outlives the managers made by Start(), so it plays the part of the data on the device.
    GameSave m_save;
    FeatureManager m_features;
    std::optional<PlayerOptions> m_options;
    TimeManager m_time;
    TitleConfigPelluna m_rules;
    std::unique_ptr<FeatureManager> m_features_;
    // Stays empty until a callback has run, so a result that never came differs from every real
    // one.
    std::optional<Result> m_result;
};

TEST_F(LeagueManager, ANewPlayerSignsUpWithTheAccessCodeAndThenSeesTheTableWithNames) {
    EXPECT_FALSE(League().HasRegistered());
    // Without a registration, login is refused on the spot: an error is logged and the state stays
    // NONE.
    League().RequestLogin();
    EXPECT_TRUE(TookError("Can't Log in, Not Registered."));
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::NONE);

    ProfileData profile;
    profile.displayName = "Mira";
    profile.flag = "GB";
    League().RequestRegisterPlayer(profile, {&m_scope, [this](Result result) { m_result = result; }});
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::REGISTERING);
    // User and token are still empty, as the server hands out both in its answer to this request.
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("req":"register","user":"","token":"")"));
    // The access data is a JSON text inside a JSON string, hence the escaped quotes in the
    // expected request.
    EXPECT_THAT(NextRequest(),
                testing::HasSubstr(R"("clientAuthInfo":{"provider":"LOCAL_MOCK","data":"{\"token\" : \"code-1\"}"})"));
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("appVer":7)"));
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("displayName":"Mira","flag":"GB")"));

    Answer(LoginAnswer("u1", Table({{"r1", 50}, {"u1", 0}, {"r2", 30}})));
    EXPECT_EQ(m_result, Result::OK);
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::LOGGED_IN);
    EXPECT_EQ(League().RegisteredUserId(), "u1");
    EXPECT_EQ(League().GetUserInfo().DisplayName(), "Mira") << "The name typed wins over the server's.";
    EXPECT_FALSE(League().Events().GetEventByType<EventTableRefresh>()) << "Names are fetched first.";
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("req":"getLeagueInfo")"));
    // This answer sets two traps: another name for the local player, which must not replace
    // "Mira", and an empty name for r2, which must be filled in.
    Answer(Profiles({{"r1", "Ana"}, {"u1", "server name"}, {"r2", ""}}));

    const auto refresh = League().Events().GetEventByType<EventTableRefresh>();
    ASSERT_TRUE(refresh);
    ASSERT_EQ(refresh->table->NumRows(), 3);
    // The answer listed r1 with 50, u1 with 0 and r2 with 30. Sorted by XP that is r1, r2, u1, so
    // r2 is at index 1 and the local player at index 2.
    EXPECT_EQ(refresh->table->GetRowByIndex(1)->UserId(), "r2");
    EXPECT_EQ(refresh->table->GetLocalUserRowIndex(), 2);
    EXPECT_EQ(League().GetProfile("r1")->displayName, "Ana");
    EXPECT_EQ(League().GetProfile("u1")->displayName, "Mira");
    EXPECT_FALSE(League().GetProfile("r2")->displayName.empty()) << "A rival without a name gets a made-up one.";
}

// Each case registers anew and checks the result passed to the callback, the state, and how long
// the manager waits before it may retry by itself. Zero hours means that a retry is allowed at
// once.
TEST_F(LeagueManager, RegistrationAnswersGiveTheirResultAndRetryDelay) {
    struct Case {
        std::optional<RequestErrorCodes> error;
        Result result;
        double hours;
    };
    for (const Case& test : {Case{RequestErrorCodes::BAD_NAME, Result::BAD_NAME, 0},
                             Case{RequestErrorCodes::NETWORK_ERROR, Result::SERVER_ERROR, 0.1},
                             Case{RequestErrorCodes::SERVER_UNAVAILABLE, Result::SERVER_ERROR, 24},
                             Case{RequestErrorCodes::INCOMPATIBLE_VERSION, Result::INCOMPATIBLE_VERSION, 0},
                             Case{RequestErrorCodes::UNAUTHORISED, Result::AUTH_TOKEN_FAILED, 24},
                             Case{std::nullopt, Result::AUTH_TOKEN_FAILED, 24}}) {
        // The case without an error code is the one where the games service gives no access code.
        // No request goes out then, so there is nothing to fail, and the result must come from the
        // manager itself.
        TestGames::s_givesCode = test.error.has_value();
        m_result.reset();
        League().RequestRegisterPlayer({}, {&m_scope, [this](Result result) { m_result = result; }});
        if (test.error) Fail(*test.error);
        EXPECT_EQ(m_result, test.result);
        EXPECT_EQ(League().LoginStateCurrent(), LoginState::REGISTER_FAILED);
        const int64_t now = ExtensionsTime::ToJsMillis(WallClock::LocalNow());
        // The difference is in milliseconds, and 3,600,000 of them make an hour: the expected 0.1
        // is six minutes. The tolerance of 0.001 hours is 3.6 seconds.
        EXPECT_NEAR(static_cast<double>(League().State().m_autoRegRetryTime - now) / 3600'000.0, test.hours, 0.001);
        // One millisecond puts a retry time of "now" clearly in the past, while 0.1 or 24 hours
        // are still ahead.
        WallClock::Advance(TimeSpan::FromMilliseconds(1));
        EXPECT_EQ(League().CanAutoRetryRegistration(), test.hours == 0) << static_cast<int>(test.result);
        EXPECT_TRUE(TookError("Got Error Logging in") || !test.error);
    }
    // Both marks were set by earlier cases in the loop and must have outlasted the failures that
    // came after them.
    EXPECT_FALSE(League().HasCompatibleAppVersion());
    EXPECT_TRUE(League().HadAuthFailure());
}

TEST_F(LeagueManager, ARelaunchLogsInWithTheSavedTokenAndLoginErrorsEndInTheirStates) {
    SignUp();
    // The games service signs in after the league has started: the league waits for its report.
    TestGames::s_signedIn = false;
    // The games service counts as signed out during this start, so the league must send nothing,
    // though it already knows the saved name.
    Relaunch();
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::NONE);
    EXPECT_TRUE(Client().m_sent.empty());
    EXPECT_EQ(League().LocalDisplayName(), "Mira");
    TestGames::s_signedIn = true;
    m_features_->BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged,
                                           m_features_->GetFeature<GameServicesFeature>());
    // The token in the request is the one from the sign-up answer, so it went through the save and
    // back.
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("req":"login","user":"u1","token":")" + Token(4'000'000'000)));
    Answer(LoginAnswer("u1", Table({{"u1", 10}, {"r1", 50}})));
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::LOGGED_IN);

    // It signed in before the league started listening: that counts as its report.
    Relaunch();
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::LOGGING_IN);
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("req":"login","user":"u1")"));
    Answer(LoginAnswer("u1", Table({{"u1", 10}})));
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::LOGGED_IN);

    // registered tells whether the player still counts as registered after the error, retried
    // whether a new login goes out without being asked for.
    struct Case {
        RequestErrorCodes error;
        LoginState state;
        bool registered, retried;
    };
    for (const Case& test : {Case{RequestErrorCodes::SERVER_OVERLOADED, LoginState::LOGIN_FAILED, true, true},
                             Case{RequestErrorCodes::UNAUTHORISED, LoginState::LOGIN_FAILED, true, false},
                             Case{RequestErrorCodes::BAD_RESPONSE, LoginState::LOGIN_FAILED, true, true},
                             Case{RequestErrorCodes::INCOMPATIBLE_VERSION, LoginState::NONE, true, false},
                             Case{RequestErrorCodes::USER_NOT_FOUND, LoginState::NONE, false, false}}) {
        // Clears what the case before may have left: the version marked as incompatible and
        // requests without an answer.
        League().State().m_incompVerNumber = 0;
        Client().m_sent.clear();
        League().RequestLogin();
        Fail(test.error);
        EXPECT_TRUE(TookError("Got Error Logging in. " + std::string(RequestErrorCodeName(test.error))));
        EXPECT_EQ(League().LoginStateCurrent(), test.state) << RequestErrorCodeName(test.error);
        EXPECT_EQ(League().HasRegistered(), test.registered);
        EXPECT_EQ(League().LastLoginError(), test.error);
        // The retry waits 10 s of game time after the first failure.
        RunSeconds(11);
        // The wait alone is not taken as enough: Update() gives the manager its chance to send the
        // retry before the queue is checked.
        League().Update();
        EXPECT_EQ(!Client().m_sent.empty(), test.retried) << RequestErrorCodeName(test.error);
        // After USER_NOT_FOUND the registration is gone, so the login below could not be sent. For
        // that reason this case has to be the last in the list.
        if (!test.registered) break;
        // Where no retry came, the test logs in by hand. Either way a case ends with a successful
        // login, and the next error is met from the logged-in state.
        if (Client().m_sent.empty()) League().RequestLogin();
        Answer(LoginAnswer("u1", Table({{"u1", 10}})));
        Client().m_sent.clear();
    }
}

TEST_F(LeagueManager, TheTokenIsRefreshedFiveMinutesBeforeItExpiresAndAnUnreadableOneAtOnce) {
    SignUp();
    // In seconds, the unit of a token's expiry.
    const int64_t now = ExtensionsTime::ToJsMillis(WallClock::UtcNow()) / 1000;
    struct Case {
        std::string token;
        bool refresh;
    };
    // The limit is 300 s before expiry: with 360 s left nothing is sent, with 240 s left a refresh
    // is, and a token 10 s past its end is refreshed too. The last two cannot be read: one has two
    // parts instead of three, the other has a middle part that is not Base64.
    for (const Case& test :
         {Case{Token(now + 3600), false}, Case{Token(now + 6 * 60), false}, Case{Token(now + 4 * 60), true},
          Case{Token(now - 10), true}, Case{"not.a", true}, Case{"a.!!!.b", true}}) {
        League().State().m_currentToken = test.token;
        League().CheckTokenExpiry();
        EXPECT_EQ(!Client().m_sent.empty(), test.refresh) << test.token;
        if (test.refresh) {
            EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("req":"refreshToken")"));
            // The new token is kept as it comes, although "fresh" is no JWT. The next case puts
            // its own token in place before the check runs again.
            Answer(LoginAnswer("u1", {}, 0, "fresh"));
            EXPECT_EQ(League().State().m_currentToken, "fresh");
            EXPECT_EQ(League().LoginStateCurrent(), LoginState::LOGGED_IN);
        }
    }
    EXPECT_TRUE(TookError("was not a valid JWT token"));
}

TEST_F(LeagueManager, ARefreshSendsNoAccessCodeThatWaitedWhileTheGameWasAway) {
    SignUp();
    const auto giveHeldCode = [](const std::string& code) {
        ASSERT_FALSE(TestGames::s_held.empty()) << "The games service was not asked for a code.";
        // The callback is copied and taken off the queue before it is called, because it may ask
        // for another code at once, and that request then joins the same queue.
        const AuthTokenInfoCallback callback = TestGames::s_held.front();
        TestGames::s_held.pop_front();
        callback(std::make_shared<const std::map<std::string, std::string>>(
            std::map<std::string, std::string>{{"token", code}}));
    };
    const auto codeSent = [this](const std::string& code) {
        // The code sits in a JSON text within the request's JSON, so its quotes are searched for
        // with their backslashes.
        return NextRequest().find(R"(\"token\" : \")" + code + R"(\")") != std::string::npos;
    };
    TestGames::s_holdsCodes = true;
    // 60 seconds are left, less than the five minutes at which a refresh is due, so the check
    // below asks for a code.
    League().State().m_currentToken = Token(ExtensionsTime::ToJsMillis(WallClock::UtcNow()) / 1000 + 60);

    // The check asks for a code as the player leaves, and the code comes once the game is back, hours later.
    League().CheckTokenExpiry();
    WallClock::Advance(TimeSpan::FromHours(4));
    giveHeldCode("asked-before-leaving");
    EXPECT_TRUE(Client().m_sent.empty()) << "A code that waited out the stay away was sent: " << NextRequest();
    // The late code was dropped and a new one asked for, so the front of the queue is now the
    // second request. It is answered with no time passing, and its code is sent.
    giveHeldCode("asked-on-return");
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("req":"refreshToken")"));
    EXPECT_TRUE(codeSent("asked-on-return")) << NextRequest();
    Answer(LoginAnswer("u1", {}, 0, "fresh"));
    EXPECT_EQ(League().State().m_currentToken, "fresh");
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::LOGGED_IN);

    // A service whose every code comes late is not asked for ever: the third code goes to the server as it is.
    League().RequestTokenRefresh();
    // Each code arrives two minutes after it was asked for, which is late enough to be dropped.
    // The first two are thrown away and lead to a new request each; the third is equally late but
    // is sent.
    for (const char* code : {"late-1", "late-2"}) {
        WallClock::Advance(TimeSpan::FromMinutes(2));
        giveHeldCode(code);
        EXPECT_TRUE(Client().m_sent.empty()) << code;
    }
    WallClock::Advance(TimeSpan::FromMinutes(2));
    giveHeldCode("late-3");
    EXPECT_TRUE(codeSent("late-3")) << NextRequest();
    // Once the third code has gone out, no fourth is asked for.
    EXPECT_TRUE(TestGames::s_held.empty());
}

TEST_F(LeagueManager, ARunsXpTalliesInTheTableAtOnceAndTheServersAnswerConfirmsIt) {
    SignUp();
    League().RequestAddXp("gc", 40);
    // The events are there before any answer is given: the manager works out the new table itself.
    // With 40 XP the player passes r2 with 30 but not r1 with 50, which gives placing 1.
    const auto placing = League().Events().GetEventByType<EventPlacingChange>();
    const auto xp = League().Events().GetEventByType<EventXpChange>();
    ASSERT_TRUE(placing && xp);
    // A player without XP has no placing, so the old value is -1 and not the row index 2.
    EXPECT_EQ(placing->placingPrev, -1);
    EXPECT_EQ(placing->placingNow, 1);
    EXPECT_EQ(xp->xpPrev, 0);
    EXPECT_EQ(xp->xpNow, 40);
    EXPECT_EQ(placing->tablePrev->GetLocalUserRow()->Xp(), 0) << "The event keeps the table as it was.";
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("xpEvents":[{"eventType":"gc","scoreValue":40,"generation":1,)"));

    RequestAddXp::Response answer;
    // The server's table matches the one worked out locally, so the player's XP must stay at 40
    // and not be added a second time.
    answer.table = Table({{"r1", 50}, {"u1", 40}, {"r2", 30}});
    answer.xpEventsPosted = 1;
    Answer(Records::ToJson(answer));
    EXPECT_EQ(League().State().m_xpEventsConfirmed, 1);
    EXPECT_EQ(League().UserExperience(), 40);

    // The events of the first run would otherwise still be found by the checks below.
    League().Events().ClearEvents();
    // 41 XP is still between r1 with 50 and r2 with 30, so the XP changes while the placing stays
    // at 1.
    League().RequestAddXp("gc", 1);
    EXPECT_FALSE(League().Events().GetEventByType<EventPlacingChange>()) << "The placing did not change.";
    EXPECT_TRUE(League().Events().GetEventByType<EventXpChange>());
}

TEST_F(LeagueManager, AnEarlierTableTakesNewcomersWithNoXpAndLosesThoseWhoLeftSoTheOrderCanBeAnimated) {
    const LeagueSnapshot::Ptr before = LeagueSnapshot::Create(&League(), Table({{"u1", 10}, {"r1", 50}}), "u1");
    const LeagueSnapshot::Ptr now = LeagueSnapshot::Create(&League(), Table({{"r2", 70}, {"u1", 60}}), "u1");
    // Only the earlier table is adapted. It held r1 with 50 and u1 with 10; r1 is not in the new
    // table and goes, r2 is new and joins with 0. What remains is u1 with 10 above r2 with 0, the
    // same ids as in the new table, so each row has a start and an end position.
    LeagueSnapshot::MatchIds(*before, *now);
    ASSERT_EQ(before->NumRows(), 2);
    EXPECT_FALSE(before->GetRowById("r1"));
    ASSERT_TRUE(before->GetRowById("r2"));
    EXPECT_EQ(before->GetRowById("r2")->Xp(), 0);
    EXPECT_EQ(before->Rows().back().UserId(), "r2") << "No XP: last in the earlier order.";
    EXPECT_EQ(before->GetRowById("u1")->Xp(), 10);
    EXPECT_EQ(now->GetRowById("r2")->Xp(), 70) << "The newcomer's row in the new table is its own.";
}

TEST_F(LeagueManager, XpThatCannotBeSentWaitsAcrossARelaunchAndIsSentOnceInOrder) {
    SignUp();
    League().RequestAddXp("gc", 10);
    // The event stays cached with its number, and the next send carries it again together with the
    // new one. That is why both generations 1 and 2 are expected in one request.
    Fail(RequestErrorCodes::NETWORK_ERROR);
    EXPECT_TRUE(League().HasCachedEvents());
    League().RequestAddXp("gc", 20);
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("generation":1,)"));
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("generation":2,)"));
    Fail(RequestErrorCodes::SERVER_OVERLOADED);
    EXPECT_EQ(League().ServerHealthStatus(), LeagueManagerFeature::ServerHealth::OVERLOADED);
    League().RequestAddXp("gc", 30);
    EXPECT_TRUE(Client().m_sent.empty()) << "Nothing is sent to an overloaded server.";
    EXPECT_THAT(League().State().m_xpEventCacheData, testing::Not(testing::HasSubstr("scoreValue")))
        << "Not before a save: the cache is written scrambled.";

    Relaunch();
    EXPECT_EQ(League().State().m_xpEventCacheData.find("scoreValue"), std::string::npos);
    m_features_->BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnGamesServicesLoginChanged,
                                           m_features_->GetFeature<GameServicesFeature>());
    // The server has counted the first event meanwhile; a login after a change of device might say even more.
    Answer(LoginAnswer("u1", Table({{"u1", 10}, {"r1", 50}}), 1));
    EXPECT_EQ(League().State().m_xpEventSent, 3) << "New XP numbers on from the cached events.";
    // Looked up by name, since the login answer can set off other requests that stand in the same
    // queue.
    const std::string resent = Peek("addXp");
    EXPECT_THAT(resent, testing::HasSubstr(R"("scoreValue":20,"generation":2)"));
    EXPECT_THAT(resent, testing::HasSubstr(R"("scoreValue":30,"generation":3)"));
    EXPECT_EQ(resent.find(R"("generation":1,)"), std::string::npos) << "What the server counted is not sent again.";

    // First of three failures in a row since the login: the resend here, then the sends with 5 and
    // with 6 XP. After the second the player is still logged in.
    Fail(RequestErrorCodes::TIMEOUT, "addXp");
    League().RequestAddXp("gc", 5);
    EXPECT_THAT(Peek("addXp"), testing::HasSubstr(R"("generation":4,)"));
    Fail(RequestErrorCodes::TIMEOUT, "addXp");
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::LOGGED_IN);
    League().RequestAddXp("gc", 6);
    Fail(RequestErrorCodes::TIMEOUT, "addXp");
    EXPECT_EQ(League().LoginStateCurrent(), LoginState::LOGIN_FAILED) << "The third failure in a row logs out.";
    EXPECT_TRUE(League().Events().GetEventByType<EventLogout>());
    EXPECT_FALSE(League().HasCachedEvents()) << "and the events of that send are dropped.";
}

TEST_F(LeagueManager, AFinishedWeekIsOfferedUntilAcknowledgedAndThenANewWeekFollows) {
    SignUp();
    RequestGetLeagueTable::Response answer;
    // The answer holds two tables: the new week with 10 XP, and below it the final table of the
    // finished week with 900 XP. The reset event must show the finished one.
    answer.table = Table({{"u1", 10}});
    LeagueResultData result;
    result.leaguePlacing = 0;
    result.rankPrev = 3;
    result.rankNow = 4;
    result.finalTable = Table({{"u1", 900}, {"r1", 50}});
    answer.results = {result};
    answer.sync.leagueRollover = 5;
    answer.sync.tableUpdated = 1;
    League().Events().ClearEvents();
    League().TriggerTableRefresh();
    EXPECT_TRUE(Client().m_sent.empty()) << "The table was fetched a moment ago.";
    // The same call sent nothing just before; 3.1 minutes later the table is old enough to be
    // fetched again.
    WallClock::Advance(TimeSpan::FromMinutes(3.1));
    League().TriggerTableRefresh();
    Answer(Records::ToJson(answer));
    const auto reset = League().Events().GetEventByType<EventLeagueReset>();
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->rankNow, 4);
    EXPECT_EQ(reset->table->GetLocalUserRow()->Xp(), 900);

    Relaunch();
    League().RequestLogin();
    Answer(LoginAnswer("u1", Table({{"u1", 0}})));
    EXPECT_TRUE(League().Events().GetEventByType<EventLeagueReset>()) << "The result is kept until it is seen.";

    // The event comes from the manager before the relaunch, while the new manager has raised its
    // own for the same result. Acknowledging it must still clear the waiting events and the saved
    // result, and then log in again to get the new week.
    League().AcknowledgeLeagueReset(reset.get());
    EXPECT_EQ(League().Events().EventCount(), 0);
    EXPECT_TRUE(League().State().m_pendingResult.result.empty());
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("req":"login")"));
    // The default rank of Table() is 3, so the 4 checked below can come from this answer alone.
    Answer(LoginAnswer("u1", Table({{"u1", 1000}}, 4)));
    EXPECT_FALSE(League().Events().GetEventByType<EventLeagueReset>());
    EXPECT_EQ(League().GetCurrentLeagueState()->GetLeagueRank(), 4);
}

TEST_F(LeagueManager, ASavedWeeksResultOutOfRangeIsDroppedWithALogLineAndTheLeagueGoesOn) {
    SignUp();
    // As a version that took in any table kept it, unseen.
    LeagueResultData result;
    result.finalTable = Table({{"u1", 900}, {"r1", 50}});
    result.finalTable.endTime = 1'000'000'000'000'000'000;
    // The result is filed under the current user, so the login below takes it up as that player's
    // own and gets as far as its dates.
    League().State().m_pendingResult.userId = League().State().m_currentUserId;
    League().State().m_pendingResult.result = {result};
    Relaunch();
    League().RequestLogin();
    Answer(LoginAnswer("u1", Table({{"u1", 20}})));
    EXPECT_TRUE(TookError("a saved week's result is refused, as the table ends at 1000000000000000000"));
    EXPECT_FALSE(League().Events().GetEventByType<EventLeagueReset>());
    EXPECT_TRUE(League().State().m_pendingResult.result.empty()) << "Refused once.";
    ASSERT_TRUE(League().GetCurrentLeagueState());
    // The refusal concerns the saved result alone: the table from the login answer is in use, with
    // its 20 XP.
    EXPECT_EQ(League().GetCurrentLeagueState()->GetLocalUserRow()->Xp(), 20) << "The week in play goes on.";
}

TEST_F(LeagueManager, AReportedRivalIsRenamedAfterEachReportAndAProfileUpdateSendsOnlyChanges) {
    SignUp();
    League().RequestReportPlayer("r1");
    // The rival already has another name before the server has answered. The report itself still
    // carries "Ana", the name that was on screen when the player reported it.
    const std::string first = League().GetProfile("r1")->displayName;
    EXPECT_NE(first, "Ana");
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("targetUserId":"r1","displayedName":"Ana")"));
    Answer("{}");
    League().RequestReportPlayer("r1");
    EXPECT_NE(League().GetProfile("r1")->displayName, first);
    // Both reports of r1 are counted in one record, and the count of 2 goes with a name that
    // differs from the first replacement.
    EXPECT_EQ(League().State().m_banRecords.at(0).n, 2);
    Client().m_sent.clear();

    TitleConfigPelluna::UserProfileCustomData custom;
    League().RequestProfileUpdate("Mira", "GBR", &custom, {&m_scope, [this](Result result) { m_result = result; }});
    // A flag of three letters is turned down at once, through the callback and without a request.
    EXPECT_EQ(m_result, Result::BAD_FLAG_CODE);
    // Name and flag are as registered and there is no custom data, so the result is OK without
    // waiting for a server.
    League().RequestProfileUpdate("Mira", std::string("GB"), nullptr, {&m_scope, [this](Result r) { m_result = r; }});
    EXPECT_EQ(m_result, Result::OK);
    EXPECT_TRUE(Client().m_sent.empty()) << "Nothing changed, so nothing is sent.";
    League().RequestProfileUpdate("Mira Two", std::string("FR"), &custom,
                                  {&m_scope, [this](Result r) { m_result = r; }});
    EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("displayName":"Mira Two","flag":"FR","customData":"{\"v\":1)"));
    Fail(RequestErrorCodes::BAD_NAME);
    EXPECT_EQ(m_result, Result::BAD_NAME);
    // The new name was sent but turned down, so the old one must still stand.
    EXPECT_EQ(League().LocalDisplayName(), "Mira");
}

TEST_F(LeagueManager, AfterAChangeOfUserNewXpNumbersOnFromTheServersCountAndIsKeptWhenItCannotBeSent) {
    SignUp();
    // The previous user had five events counted; the new one has none yet.
    for (const bool registers : {false, true}) {
        League().State().ClearXpEventCache();
        // Each pass ends with a failed send. The count starts from zero so that these failures do
        // not add up towards the third one, which logs the player out.
        League().State().m_failedXpSends = 0;
        League().State().m_xpEventsConfirmed = 5;
        League().State().m_xpEventSent = 5;
        Client().m_sent.clear();
        if (registers) {
            ProfileData profile;
            profile.displayName = "Ivo";
            League().RequestRegisterPlayer(profile, {&m_scope, [this](Result result) { m_result = result; }});
        } else {
            League().RequestLogin();
        }
        const std::string user = registers ? "u3" : "u2";
        Answer(LoginAnswer(user, Table({{user, 0}, {"r1", 50}}), 0));
        Client().m_sent.clear();
        EXPECT_EQ(League().State().m_xpEventsConfirmed, 0) << registers;
        League().RequestAddXp("gc", 10);
        EXPECT_THAT(NextRequest(), testing::HasSubstr(R"("generation":1,)")) << registers;
        Fail(RequestErrorCodes::NETWORK_ERROR, "addXp");
        // If the count of 5 had been kept, generation 1 would look like an event the server
        // already has and would be dropped from the cache. With the count at 0 it stays.
        EXPECT_TRUE(League().HasCachedEvents()) << "The new user's first event is not taken for one already counted.";
        Client().m_sent.clear();
    }
}

}  // namespace
