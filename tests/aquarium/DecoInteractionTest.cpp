#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/interactions/DecoInteractions.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/quality/OrientationChanger.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "minigames/MinigameManager.h"
#include "world/entities/EntityManager.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {

/// Decorations planted in the real aquarium of a running game, whose clock the test moves.
class DecoInteractions : public Journey {
protected:
    void SetUp() override {
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        Game::Inventory()->AwardItem("rockMiddle");
        m_tank = Instantiate(Resources::Require<SceneObject>("aquarium"))->GetComponent<Aquarium>();
        m_tank->Init();
    }

    Ref<AquariumDecorationBase> Plant(const std::string& itemId, const std::string& slot) {
        // As the player does in edit mode: take it out of the collection and drop it on the slot.
        const Ref<AquariumDecorationBase> deco = m_tank->AddDecoration(Game::Inventory()->AwardItem(itemId));
        m_tank->FindPlacement(slot)->PlaceDeco(deco, true);
        RunFrames(1);
        return deco;
    }
    /// At home in normal play with no hint speaking, as the screen does not turn while one does: the one over GO goes
    /// with a tap on the water, once it has popped up.
    void SettleInNormalPlay() {
        WaitUntil([] {
            const Ref<GameStateHome> home = Game::State()->StateHome();
            return Game::State()->CurrentStateID() == "HOME" &&
                   home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
        });
        RunSeconds(0.5);
        if (Game::Ui()->ShowingHint()) {
            TapAt(At(0.5f, 0.35f));
            RunSeconds(0.5);
        }
    }
    template <class T>
    static Ref<T> Kind(const Ref<AquariumDecorationBase>& deco, int index = 0) {
        return Ref<T>(dynamic_cast<T*>(deco->Interactions().at(index).Get()));
    }
    static Vec2 Middle(const Ref<AquariumDecorationBase>& deco) { return deco->Owner()->Position2D() + Vec2(0, 0.6f); }

    Ref<Aquarium> m_tank;
};

using State = DecoInteractionBase::InteractionStateType;

}  // namespace

TEST_F(DecoInteractions, EachKindReactsVisiblyOnceMatureAndThenMaturesAgain) {
    const Ref<AquariumDecorationBase> fan = Plant("coralFan", "clamSmall1");
    const Ref<AquariumDecorationBase> pipe = Plant("pipeStack", "clamSmall2");
    const Ref<DecoInteractionShaker> shaker = Kind<DecoInteractionShaker>(fan);
    const Ref<DecoInteractionSquirter> squirter = Kind<DecoInteractionSquirter>(pipe);
    ASSERT_TRUE(shaker && squirter);

    // Too young: the tap goes to the decoration itself, which only wobbles.
    EXPECT_FALSE(fan->TapDeco(Middle(fan)));
    EXPECT_EQ(shaker->State(), State::MATURING);

    RunSeconds(25);
    ASSERT_EQ(shaker->State(), State::MATURE);
    ASSERT_EQ(squirter->State(), State::MATURE);
    EXPECT_FALSE(fan->TapDeco(Middle(fan))) << "a shake does not use the tap up";
    EXPECT_FALSE(pipe->TapDeco(Middle(pipe)));
    // The jet spouts over the pipe for exactly as long as the squirt.
    const auto& pools = Game::Particles()->ParticlePools();
    const auto jets = std::ranges::find_if(pools, [](const auto& pool) { return pool.EntityId() == "decoSquirt"; });
    ASSERT_NE(jets, pools.end());
    ASSERT_EQ(jets->ActiveEntities().size(), 1u);
    const Ref<EntityParticle> jet(dynamic_cast<EntityParticle*>(jets->ActiveEntities().front().Get()));
    ASSERT_TRUE(jet && jet->Particle());
    EXPECT_FLOAT_EQ(jet->Particle()->Emitter().duration, 0.6f);
    EXPECT_GT(jet->Owner()->Position().y, pipe->Owner()->Position().y + 1) << "from the nozzle, not the foot";
    // The jingle's length is drawn at random, so its phase at any one moment is too: watch its widest swing.
    float widest = 0;
    for (int frame = 0; frame < 18; ++frame) {
        RunFrames(1);
        widest = std::max(widest, std::abs(std::remainder(shaker->Owner()->LocalEulerAngles().z, 360.0f)));
    }
    EXPECT_GT(widest, 1.0f) << "the fan swings";
    EXPECT_LT(squirter->Owner()->LocalScale().y, 0.9f) << "the pipe squeezes down";
    EXPECT_EQ(shaker->State(), State::MATURING) << "a shaker matures again at once";
    RunSeconds(1.5);
    EXPECT_NEAR(std::remainder(shaker->Owner()->LocalEulerAngles().z, 360.0f), 0, 0.01f) << "and comes to rest";
    EXPECT_EQ(squirter->State(), State::MATURING) << "the squirter once its jet is spent";
}

// One pod in twenty swells bigger and slower before it bursts, by the draw of the game's random stream, which the home
// shares: so the burst is waited for rather than timed.
TEST_F(DecoInteractions, ANewPodPopsAtOnceAndUsesTheTapUpSoThatTheNextOneWaits) {
    const Ref<AquariumDecorationBase> tube = Plant("coralTube", "clamSmall1");
    const Ref<DecoInteractionPopper> first = Kind<DecoInteractionPopper>(tube, 0);
    const Ref<DecoInteractionPopper> second = Kind<DecoInteractionPopper>(tube, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->State(), State::MATURE) << "a brand-new decoration's pods are ready at once";
    EXPECT_EQ(second->State(), State::MATURE);
    const float rest = first->Owner()->LocalScale().x;
    EXPECT_TRUE(tube->TapDeco(Middle(tube)));
    EXPECT_EQ(first->State(), State::TRIGGERED);
    EXPECT_EQ(second->State(), State::MATURE) << "the first pod took the tap";
    RunSeconds(0.1);
    EXPECT_GT(first->Owner()->LocalScale().x, rest * 1.05f) << "it swells before it bursts";
    WaitUntil([&] { return first->State() != State::TRIGGERED; }, 1.2);
    EXPECT_EQ(first->State(), State::MATURING);
    EXPECT_LT(first->Owner()->LocalScale().x, 0.05f) << "and grows again from nothing";

    // Once the item has been used, a new planting starts its pods from nothing.
    tube->Item()->Acknowledge(AcknowledgeLevel::USED);
    const Ref<AquariumPlacement> slot = m_tank->FindPlacement("clamSmall1");
    slot->GrabDeco();
    tube->PulledOffPlacement();
    slot->PlaceDeco(tube, true);
    EXPECT_EQ(second->State(), State::MATURING);
}

TEST_F(DecoInteractions, APlantHasGrownByTheTimeThePlayerComesBack) {
    const Ref<AquariumDecorationBase> bed = Plant("anemoneBed", "rockMiddle");
    const Ref<DecoInteractionGrower> grower = Kind<DecoInteractionGrower>(bed);
    ASSERT_TRUE(grower);
    RunSeconds(2);
    const float planted = grower->GrowScale();
    // Saved after a while; the game comes back two hours later and rebuilds the tank from the record.
    RunSeconds(100);
    const AquariumSave saved = m_tank->GetAquariumState();
    ASSERT_EQ(saved.placements.at(0).iStates.size(), 1u);
    EXPECT_EQ(saved.placements[0].iStates[0].id, "body");
    MoveCalendar(TimeSpan::FromHours(2));
    RunSeconds(1.1);  // the clock's whole seconds renew when its second changes
    m_tank->MergeStateFromCloud(saved);
    RunFrames(2);
    const Ref<DecoInteractionGrower> again =
        Kind<DecoInteractionGrower>(m_tank->FindPlacement("rockMiddle")->GetDeco());
    EXPECT_NEAR(again->Maturity(), 2 * 3600 + 103, 3);
    EXPECT_GT(again->GrowScale(), planted + 0.1f);
    const Ref<BoxCollider2D> box = again->Owner()->GetComponentInParent<BoxCollider2D>();
    const Ref<MeshRenderer> drawing = again->GetComponent<MeshRenderer>();
    ASSERT_TRUE(drawing);
    // The box stands as tall as the plant has grown, in the decoration's own units: ten a unit of its height.
    EXPECT_GE(box->Size().y, again->GrowScale() * 10 * 0.9f - 1e-3f) << "taps reach the top";
    // Grown this far it is drawn with a taller mesh of more rows, whose colours tell the shader how it sways: not at
    // its foot, fully at its top, as hard as its height says, at its own pace and phase.
    EXPECT_NE(drawing->SharedMesh(), Resources::Load<Mesh>("growers/tall1"));
    const std::vector<Color>& colours = drawing->OwnMesh()->Colors();
    ASSERT_EQ(colours.size(), drawing->OwnMesh()->Vertices().size());
    EXPECT_EQ(colours.front().r, 0);
    EXPECT_GT(colours.back().r, 0.9f);
    EXPECT_NEAR(colours.back().g * 255, std::trunc(again->GrowScale() * 100), 0.51f);
    EXPECT_NEAR(colours.back().b * 255, 10, 0.51f);
    const float wave = drawing->ActiveMaterial().GetFloat("_WaveTime");
    RunSeconds(0.5);
    EXPECT_NEAR(drawing->ActiveMaterial().GetFloat("_WaveTime"), wave + 0.5f, 0.05f) << "the water moves it on";

    // A tap sets it swaying hard, whether it is grown or not.
    m_tank->FindPlacement("rockMiddle")
        ->GetDeco()
        ->TapDeco(Middle(again->Owner()->GetComponentInParent<AquariumDecorationBase>()));
    RunFrames(2);
    EXPECT_GT(again->SpeedFactor(), 5.0f);
    EXPECT_EQ(drawing->ActiveMaterial().GetFloat("_SpeedFactor"), again->SpeedFactor());
    RunSeconds(3);
    EXPECT_EQ(again->SpeedFactor(), 0);
    EXPECT_EQ(drawing->ActiveMaterial().GetFloat("_SpeedFactor"), 0);
}

TEST_F(DecoInteractions, MaturityAfterALoadIsWhatHadGrownPlusTheTimeAwayAtMost) {
    ASSERT_TRUE(Plant("pipeStack", "clamSmall1"));
    RunSeconds(8);
    AquariumSave saved = m_tank->GetAquariumState();
    ASSERT_EQ(saved.placements.at(0).iStates.size(), 1u);
    MoveCalendar(TimeSpan::FromSeconds(5));
    RunFrames(1);
    m_tank->MergeStateFromCloud(saved);
    const Ref<DecoInteractionSquirter> squirter =
        Kind<DecoInteractionSquirter>(m_tank->FindPlacement("clamSmall1")->GetDeco());
    EXPECT_NEAR(squirter->Maturity(), 13, 1.01f);
    MoveCalendar(TimeSpan::FromHours(1));
    RunSeconds(1.1);  // the clock's whole seconds renew when its second changes
    m_tank->MergeStateFromCloud(saved);
    EXPECT_FLOAT_EQ(Kind<DecoInteractionSquirter>(m_tank->FindPlacement("clamSmall1")->GetDeco())->Maturity(), 20)
        << "capped";
}

TEST_F(DecoInteractions, ATrophyChimesAndJinglesOnEveryTapAndKeepsNoState) {
    const Ref<AquariumPlacement> slot = m_tank->FindPlacement("clamSmall1");
    const Ref<AquariumDecorationBase> trophy = slot->InstantiateDecoNoItem("decoSetLeague8");
    ASSERT_TRUE(trophy);
    const Ref<DecoInteractionLeague> league = Kind<DecoInteractionLeague>(trophy);
    RunFrames(1);
    EXPECT_EQ(league->State(), State::MATURE) << "no time to mature: ready at once";
    for (int i = 0; i < 2; ++i) {
        trophy->TapDeco(Middle(trophy));
        RunSeconds(0.2);
        EXPECT_GT(std::abs(std::remainder(league->Owner()->LocalEulerAngles().z, 360.0f)), 0.5f) << i;
    }
    EXPECT_FALSE(league->GetSaveState());
}

TEST_F(DecoInteractions, PlantsLeanWithTheWaterInTheTankButACardsPreviewHoldsStillUnlessForced) {
    const Ref<AquariumDecorationBase> bed = Plant("anemoneBed", "rockMiddle");
    EXPECT_TRUE(bed->IsSwaying());
    EXPECT_FALSE(Plant("pipeStack", "clamSmall1")->IsSwaying()) << "a pipe stands stiff";

    const Ref<AquariumDecorationBase> preview =
        Instantiate(Resources::Require<SceneObject>("Decorations/anemoneBed"))->GetComponent<AquariumDecorationBase>();
    preview->Init(nullptr, false, false);
    EXPECT_FALSE(preview->IsSwaying());
    preview->Init(nullptr, false, true);
    EXPECT_TRUE(preview->IsSwaying()) << "a preview sways when it is asked to";
}

TEST_F(DecoInteractions, AFeederTossesTwoOrThreePelletsUpForTheFishAndMaturesAgain) {
    const Ref<AquariumDecorationBase> ring = Plant("pebbleRing", "clamSmall1");
    const Ref<DecoInteractionFeeder> feeder = Kind<DecoInteractionFeeder>(ring);
    ASSERT_TRUE(feeder);
    const EntityManager::EntityClass* food = Game::Entities()->FindClass("food");
    ASSERT_TRUE(food);
    const auto active = [food] { return static_cast<int>(food->ActiveEntities().size()); };
    const int before = active();
    RunSeconds(121);
    ASSERT_EQ(feeder->State(), State::MATURE);
    EXPECT_FALSE(ring->TapDeco(Middle(ring))) << "feeding does not use the tap up";
    const int thrown = active() - before;
    EXPECT_GE(thrown, 2);
    EXPECT_LE(thrown, 3);
    EXPECT_EQ(feeder->State(), State::MATURING);
    const float from = feeder->Owner()->Position().y;
    RunSeconds(0.3);
    for (const Ref<EntityBase>& pellet : food->ActiveEntities())
        EXPECT_GT(pellet->Owner()->Position().y, from) << "tossed up";
}

TEST_F(DecoInteractions, AMinigameTappedWithTheScreenOnItsSideAsksOnceForTheDeviceUpright) {
    const Ref<AquariumDecorationBase> game = Plant("decoSetMG0", "rockMiddle");
    ASSERT_TRUE(game->IsMinigame());
    // The home lets the screen turn in normal play.
    SettleInNormalPlay();
    SetDisplay({.width = 1280, .height = 720, .orientation = DeviceOrientation::LANDSCAPE_LEFT});
    WaitUntil([] { return Game::Orientation().IsInLandscapeMode(); });

    game->TapDeco(Middle(game));
    const Ref<SceneObject> prompt = game->RotatePrompt();
    ASSERT_TRUE(prompt) << "the game does not start; the prompt asks for the device to be turned";
    EXPECT_FALSE(Game::MinigameManager()->IsMinigameRunning());
    game->TapDeco(Middle(game));
    EXPECT_EQ(game->RotatePrompt(), prompt) << "one prompt at a time";
    RunSeconds(0.6);
    EXPECT_NEAR(prompt->Position().y, game->Owner()->Position().y + 3, 0.05f) << "it rises over the decoration";
    EXPECT_NEAR(prompt->LocalScale().x, 1, 0.05f);
    Screenshot("aquarium/rotateDevicePrompt");
    RunSeconds(1);
    EXPECT_NEAR(std::remainder(prompt->EulerAngles().z, 360.0f), -90, 2) << "and turns a quarter";
    RunSeconds(0.5);
    EXPECT_FALSE(prompt) << "then shrinks away";
    EXPECT_FALSE(game->RotatePrompt());
}

TEST_F(DecoInteractions, AMinigameTappedInADesktopWindowMadeWidePlaysAsInAnUprightOne) {
    // A wide window on a desktop is no phone on its side: its player taps a game and plays it.
    const Ref<AquariumDecorationBase> game = Plant("decoSetMG0", "rockMiddle");
    SettleInNormalPlay();
    SetDisplay({.width = 1280, .height = 720, .orientation = DeviceOrientation::PORTRAIT});
    WaitUntil([] { return Game::Camera()->IsWideAspect(); });
    RunSeconds(0.5);

    game->TapDeco(Middle(game));
    EXPECT_FALSE(game->RotatePrompt()) << "nothing asks to turn a desktop";
    EXPECT_TRUE(Game::MinigameManager()->IsMinigameRunning());
}

TEST_F(DecoInteractions, ATapWobblesADecorationThroughItsBreathingSoOneThatDoesNotBreatheStaysStill) {
    const Ref<AquariumDecorationBase> pipe = Plant("pipeStack", "clamSmall1");
    EXPECT_EQ(pipe->Owner()->Parent(), m_tank->FindPlacement("clamSmall1")->Owner()) << "it stands on its slot";
    pipe->DoWobble();
    RunSeconds(0.05);
    const Vec3 wobbling = pipe->Owner()->LocalScale();
    EXPECT_GT(std::abs(wobbling.x - wobbling.y), 0.1f) << "squashed well beyond its breathing";
    RunSeconds(1.1);
    EXPECT_EQ(pipe->WobbleScale(), Vec3(1)) << "and at rest again once the squash time is over";
    EXPECT_NEAR(pipe->Owner()->LocalScale().x, 1, 0.03f);

    AddTemplate("stillPipe", R"({"extends": "Decorations/pipeStack", "AquariumDecorationBase": {"idleBobAmount": 0}})");
    const Ref<AquariumDecorationBase> still =
        Instantiate(Resources::Require<SceneObject>("stillPipe"))->GetComponent<AquariumDecorationBase>();
    still->Init(Game::Inventory()->AwardItem("pipeStack"), true, false);
    m_tank->FindPlacement("clamSmall2")->PlaceDeco(still, true);
    still->DoWobble();
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        ASSERT_EQ(still->Owner()->LocalScale(), Vec3(1)) << frame;
    }
}

TEST_F(DecoInteractions, ADecorationPulledOffItsSlotSwingsUprightAndSwaysOnInTheFingersHold) {
    const Ref<AquariumDecorationBase> bed = Plant("anemoneBed", "rockMiddle");
    const Ref<AquariumPlacement> slot = m_tank->FindPlacement("rockMiddle");
    slot->GrabDeco();
    bed->Owner()->SetParent(m_tank->Owner(), true);
    bed->Owner()->SetEulerAngles({0, 0, 300});
    bed->PulledOffPlacement();
    EXPECT_FALSE(bed->IsHeld()) << "in the finger, not put aside";
    RunSeconds(0.1);
    const float swinging = std::remainder(bed->Owner()->EulerAngles().z, 360.0f);
    EXPECT_GT(swinging, -60) << "it turns the short way round";
    EXPECT_LT(swinging, 30);
    RunSeconds(1);
    EXPECT_NEAR(std::remainder(bed->Owner()->EulerAngles().z, 360.0f), 0, 0.5f);

    // Dragged sideways through the water, its top lags behind.
    const Ref<SceneObject> top = bed->Owner()->Find("body");
    ASSERT_TRUE(top && bed->IsSwaying());
    for (int frame = 0; frame < 20; ++frame) {
        bed->Owner()->SetPosition(bed->Owner()->Position() + Vec3(0.15f, 0, 0));
        RunFrames(1);
    }
    EXPECT_GT(std::abs(std::remainder(top->EulerAngles().z, 360.0f)), 1) << "it leans as it is pulled along";
}
