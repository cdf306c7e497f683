#pragma once

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

struct CatalogItemDefinition;

/// A player of three short visits a day, played through the game's own economy: the real inventory, clam, prize
/// machine, daily specials, missions, achievements and zone discoveries, with their baked content. Only the runs and
/// the prize machine's flights are not flown: their takings are drawn from what the pilot measured (see
/// docs/content.md). The player never watches an advert and never pays money.
class BalanceSimulation {
public:
    /// What the simulation needs of the game around it: frames, and leaving and coming back.
    struct Host {
        std::function<void(double)> runSeconds;
        std::function<void()> leave;
        std::function<void(TimeSpan)> comeBack;
    };

    /// What the player owns at the end of a day, and what that day brought.
    struct Day {
        int day = 0;
        int fish = 0, decorations = 0, decorationCopies = 0, zones = 0, aquariumLevel = 0;
        int shells = 0, gems = 0;
        int runs = 0, prizePlays = 0, missions = 0, achievements = 0;
        int purchases = 0;              ///< Prize plays, specials and evolves.
        double minutesPlayed = 0;       ///< In the app, from the first visit on.
        std::vector<std::string> news;  ///< Items owned for the first time; a tier is an item of its own.
    };

    BalanceSimulation(Host host, unsigned seed);

    void Play(int days);
    const std::vector<Day>& Days() const { return m_days; }
    /// Minutes in the app when the second fish came; negative when it never did.
    double SecondFishMinute() const { return m_secondFishMinute; }
    int FishInCatalogue() const;
    /// The aquarium's level once every fish is owned.
    int TopAquariumLevel() const;
    /// Every item a player can collect, and every tier of those that evolve.
    int CollectablesInCatalogue() const;
    /// The table of docs/content.md.
    std::string Table() const;

private:
    struct RunTakings {
        double seconds = 0;
        int shells = 0, gems = 0, stars = 0, zones = 0, combos = 0;
    };

    void Visit(int visit);
    void OpenClam();
    void PlayRun();
    RunTakings DrawRun();
    void Shop();
    bool PlayPrizeMachine();
    bool Buy(const CatalogItemDefinition* item);
    void EvolveWhatIsReady();
    void ClaimAchievements();
    void Spend(double minutes);
    std::set<std::string> Owned() const;
    void EndDay(int day);

    Host m_host;
    std::mt19937 m_random;
    std::vector<Day> m_days;
    std::set<std::string> m_ownedBefore;
    Day m_today;
    double m_minutes = 0;
    double m_secondFishMinute = -1;
    int m_runsPlayed = 0;
};
