/*
 * Checks the league section of a real aquarium: which trophies stand in its slots for a given
 * rank, and what its banner shows. The tank is built and expanded once per test, then the piece is
 * driven directly and the result is read from the tank's slots and scene objects.
 */
#include "aquarium/pieces/LeagueAquariumPiece.h"

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "engine/assets/Resources.h"
#include "engine/sequence/Scheduler.h"
#include "engine/text/WorldLabel.h"
#include "game/Game.h"
#include "journeys/harness/Journey.h"

namespace {

/// The real aquarium with its league section shown.
class LeaguePiece : public Journey {
protected:
    // The order matters: the game must be ready before the aquarium is made, and the piece is
    // fetched only after the expansion has brought in the league section.
    void SetUp() override {
        Launch();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        m_tank = Instantiate(Resources::Require<SceneObject>("aquarium"))->GetComponent<Aquarium>();
        m_tank->Init();
        m_tank->ApplyExpansion(4, {SpecialSectionType::LEAGUE}, true);
        m_piece = m_tank->LeaguePiece();
    }
    /// Which trophy slots show a trophy, as a row of 0s and 1s.
    std::string Shown() const {
        // A slot that is missing, switched off or empty reads as 0, so the row always has nine
        // digits.
        std::string row;
        for (int i = 0; i < 9; ++i) {
            const Ref<AquariumPlacement> slot = m_tank->FindPlacement("leagueSlot" + std::to_string(i));
            row += slot && slot->Owner()->ActiveSelf() && slot->GetDeco() ? '1' : '0';
        }
        return row;
    }

    Ref<Aquarium> m_tank;
    Ref<LeagueAquariumPiece> m_piece;
};

}  // namespace

TEST_F(LeaguePiece, TrophiesStandUpToTheDisplayedRankAndNewOnesArriveOneByOne) {
    ASSERT_TRUE(m_piece && m_piece->IsInAquarium());
    EXPECT_EQ(Shown(), "000000000") << "a rank of -1 shows none";
    // Ranks count from 0, so rank 3 fills four slots.
    m_piece->SetupDiplayedRank(3);
    EXPECT_EQ(Shown(), "111100000");
    EXPECT_EQ(m_tank->GetAquariumState().displayedLeagueRank, 3);
    EXPECT_TRUE(m_tank->GetAquariumState().placements.empty()) << "trophies are never saved as placements";

    // Runs alongside the frames below. From rank 3 to 5 there are two new trophies, in slots 4 and
    // 5.
    Scheduler::Run(m_piece->ShowNewTrophies(5));
    RunFrames(1);
    EXPECT_EQ(Shown(), "111110000") << "the first new one at once";
    RunSeconds(0.55);
    EXPECT_EQ(Shown(), "111111000") << "the next half a second later";
    RunSeconds(1);
    EXPECT_EQ(m_piece->DisplayedRank(), 5);

    // The last slot is number 8, so a rank of 12 fills all nine and goes no further.
    m_piece->SetupDiplayedRank(12);
    EXPECT_EQ(Shown(), "111111111") << "every rank there is, and no more";
    m_piece->SetupDiplayedRank(-1);
    EXPECT_EQ(Shown(), "000000000");
}

TEST_F(LeaguePiece, WithoutALeagueTheBannerSaysWhyAndHangsLow) {
    // False brings up the message without the loading sign, and true swaps the two.
    m_piece->SetBannerDisabled(false);
    const Ref<SceneObject> banner = m_tank->Owner()->FindDescendant("banner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->LocalPosition(), LeagueAquariumPiece::BANNER_DISABLED_POS);
    EXPECT_FALSE(banner->FindDescendant("loading")->ActiveSelf());
    EXPECT_FALSE(banner->FindDescendant("message")->GetComponent<WorldLabel>()->Text().empty());
    m_piece->SetBannerDisabled(true);
    EXPECT_TRUE(banner->FindDescendant("loading")->ActiveSelf());
    EXPECT_FALSE(banner->FindDescendant("message")->ActiveSelf());
}
