#pragma once

#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/Resources.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "leagues/rules/LeagueSettings.h"
#include "live/central/ZarnowCentralClient.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "server/core/LoopbackServer.h"
#include "ui/buttons/UIButtonBase.h"

/// A journey with the local server running inside the test, its clock following the game's calendar.
class LiveJourney : public Journey {
protected:
    LiveJourney() : m_content(ContentFolder()) {
        std::filesystem::copy(PELLUNA_SERVER_CONTENT, m_content, std::filesystem::copy_options::recursive);
        // The server checks the league's access codes against this journey's own games service.
        m_server = std::make_unique<LoopbackServer>(
            LoopbackServerConfig{.content = m_content, .gamesServiceFolder = Platform::Games().Folder()});
    }
    ~LiveJourney() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_content, ignored);
    }

    /// The server reads its content afresh for every request.
    void WriteContent(const std::string& file, const std::string& text) { std::ofstream(m_content / file) << text; }
    void RemoveContent(const std::string& file) { std::filesystem::remove(m_content / file); }
    /// Serves a bundle that the tests' content bakes.
    void ServeBundle(const std::string& name) {
        std::filesystem::create_directories(m_content / "bundles");
        std::filesystem::copy_file(std::filesystem::path(PELLUNA_BUNDLES) / (name + ".zip"),
                                   m_content / "bundles" / (name + ".zip"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    LoopbackServer& Server() { return *m_server; }
    const std::filesystem::path& ServerContent() const { return m_content; }

    /// Launches, points the game at the server before its first fetch, and waits for the home screen.
    void Boot(const Preferences& prepared = {}) {
        prepared.empty() ? Launch(ReturningPlayer()) : Launch(prepared);
        UseServer();
        WaitUntil([] {
            return Game::Instance() && Game::Instance()->IsInited() && Game::State() &&
                   Game::State()->CurrentStateID() == "HOME";
        });
    }
    void RelaunchWithServer(TimeSpan away = {}) {
        Relaunch(away);
        UseServer();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    }
    /// From here on the server's clock is the game's calendar, which moves with the frames and with `ReturnToApp`,
    /// `MoveCalendar` and `Relaunch`, until a test pins it with `Server().Clock().Set`.
    void UseServer() {
        m_server->Clock().Follow([] { return ExtensionsTime::ToJsMillis(WallClock::UtcNow()); });
        ReachServer(m_server->Port());
        GameOrvex::GameSettings().SetServerUrls(m_server->Url(), m_server->Url() + "/images/");
    }
    /// Pins the server's clock to the game's calendar as it is now.
    void SyncServerClock() { m_server->Clock().Set(ExtensionsTime::ToJsMillis(WallClock::UtcNow())); }
    /// The leagues play on this server too. Their settings are read at each launch: call this before `Launch` and
    /// again after every `Quit`.
    void UseLeagueServer() {
        ReachServer(m_server->Port());
        const Ref<LeagueSettings> settings = Resources::Load<LeagueSettings>(LeagueSettings::RESOURCE_PATH);
        for (auto& environment : settings->m_enviromentSettings)
            environment.serverAddress = m_server->Url() + "/league";
    }

    static ZarnowCentralClient& Client() { return GameOrvex::ZarnowCentral(); }

    /// A dialog's buttons take a press once it has finished coming in.
    void PressDialog(const std::string& button) {
        WaitUntil([&] {
            const Ref<SceneObject> found = Find(button);
            return found && found->GetComponent<UIButtonBase>()->Interactable();
        });
        Tap(button);
    }

    /// Four fish and the calendar's two onboarding points: a player whom events reach. `morePoints` are further
    /// onboarding points already seen, each quoted and with a comma before it.
    static Preferences ReadyForEvents(const std::string& morePoints = "") {
        Preferences prepared = ReturningPlayer();
        prepared["ONBOARDING"] =
            R"({"points": ["pressGo", "firstStartup", "volcano", "eventCalendar", "fishPanelAvailable",
                                                "eventCalendarReminder")" +
            morePoints + "]}";
        prepared["OWNED_ITEMS"] = R"({"Items": [
            {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
            {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
            {"ItemId": "crabRed", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
            {"ItemId": "pufferSun", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})";
        return prepared;
    }

    /// A player past the first sessions, so that the home screen comes straight after the splash, who has been told
    /// of achievements already.
    static Preferences ReturningPlayer() {
        return {{"stats", R"({"m_keys": ["sessionsTotal", "achievementToastSeen"], "m_values": [3, 1]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "volcano"]})"}};
    }

private:
    /// A copy of the server's content for this test alone, which it may change.
    static std::filesystem::path ContentFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "pelluna-server-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the server's content");
        return pattern;
    }

    std::filesystem::path m_content;
    std::unique_ptr<LoopbackServer> m_server;
};
