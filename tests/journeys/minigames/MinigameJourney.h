#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Tracked.h"
#include "journeys/harness/Journey.h"

class GameStateHome;
class Minigame;

/// A returning player whose aquarium has one minigame decoration on its middle slot. The steps start the game with a
/// tap on the decoration, play it with a pilot that taps as a player would, and see it through to the home again.
class MinigameJourney : public Journey {
protected:
    /// Launches on a save in which the middle slot holds that decoration (and the slot to its right the second, if
    /// any), and waits for normal play.
    void LaunchWith(const std::string& decoration, const std::string& second = "");
    void Relaunched();
    /// Taps the decoration, sees its game begin, and gives it that long to settle in.
    void StartGame(double settle = 1.5);
    /// Runs frames, calling the pilot each one, until the game has ended or the time is up. The pilot may tap.
    void Play(const std::function<void()>& pilot, double seconds = 120);
    /// Waits for the results (when there is a score), photographs them, taps on, and waits for normal play.
    void FinishGame(const std::string& shot);

    static Ref<GameStateHome> Home();
    static std::string SubState();
    static bool IsPlayable();
    Ref<Minigame> Game() const;
    /// The best-score digits on the decoration's badge.
    std::string BadgeBest() const;
    /// A tap at a point of the world.
    void TapWorld(Vec3 world) { TapAt(ScreenPointOf(world)); }
    /// A screenshot the first time that `when` holds.
    void ShotOnce(bool when, const std::string& name);
    /// Signs the player in to the games service, as on its own sign-in, and waits until scores are taken.
    void SignInToGames();
    /// The best score on a games-service board, or -1 when it has none.
    static int64_t BoardBest(const std::string& board);
    /// How many times the manager has reported an end since the launch.
    int Ends() const { return m_ends; }

    std::string m_decoration;
    /// More owned items (JSON objects, each with a leading comma) and onboarding points (quoted, likewise).
    std::string m_moreItems, m_morePoints;

private:
    Tracked m_scope;  ///< Owns the listener on the manager.
    std::set<std::string> m_shots;
    int m_ends = 0;
};
