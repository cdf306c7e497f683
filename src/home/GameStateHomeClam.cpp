// The clam's scenes at home: its chats, the dialogues of the onboarding points, and its prize, from the hop that says
// it is ready to the pearl that pays.
#include <algorithm>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/audio/SoundHandle.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "foundation/camera/CameraUtils.h"
#include "foundation/camera/Shake.h"
#include "foundation/motion/MathUtils.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/dialogs/DialogExtensions.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/OrientationChanger.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/HomeTouch.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "leagues/rules/WeeklyLeagueGameDefines.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "minigames/clam/ClamDialogManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/notifications/NotificationFeature.h"
#include "services/rating/AppRatingDialogExtentions.h"
#include "ui/audio/Sound.h"
#include "world/fish/Fish.h"
#include "world/fish/FishMovement.h"
#include "world/particles/ParticleManager.h"

namespace {

using ClamState = AquariumClam::ClamState;
using ClamAction = ClamDialogManager::Action;

/// How long the view takes to stand back for a chat that would not fit, and to come near again after it.
constexpr float CHAT_ZOOM_SECONDS = 0.5f;

bool IsPrimaryPointerHeld() { return Input::IsPointerHeld(); }

/// A fish called up to the clam swims there as a fish does, on an arc bowed out to one side, rather than on a ruled
/// line: its ink and its trails draw the way it went. It bows to the side that sets off nearest the way it already
/// swims, and the last stretch is short, so that it comes in slowly and holds there.
void SwimInABend(Fish& fish, Vec2 to) {
    constexpr float SPEED = Fish::MovementControlled::SWIM_SPEED_TARGETTED;
    const Vec2 from = fish.Position();
    const float length = glm::distance(from, to);
    if (length < 0.2f) return;
    const Vec2 along = (to - from) / length, across{-along.y, along.x};
    // The arc stands a fifth or so of its chord off it; `half` is half the angle it turns through.
    const float bow = length * Random::Range(0.2f, 0.26f);
    const float half = 2.0f * std::atan(2.0f * bow / length);
    const float radius = length * 0.5f / std::sin(half);
    const Vec2 moving = fish.Velocity();
    const float side = glm::dot(moving, across) < 0 ? -1.0f : 1.0f;
    const Vec2 centre = (from + to) * 0.5f - across * side * (radius - bow);
    const auto onArc = [&](float u) {
        const float angle = -half + 2.0f * half * u;
        return centre + along * (radius * std::sin(angle)) + across * side * (radius * std::cos(angle));
    };
    MathUtils::CatmullRomCurve2D curve(7);
    for (const float u : {-0.2f, 0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 0.93f, 1.0f, 1.05f}) curve.AddPoint(onArc(u));
    // Four stretches of equal time: the first three swim at about the fish's speed, the last comes in slowly.
    fish.SetMoveTargetCurve(curve, radius * 2.0f * half * 1.3f / SPEED, Fish::ReachTargetAction::HOLD);
}

}  // namespace

Ref<AquariumClam> GameStateHome::Clam() const { return m_aquarium ? m_aquarium->Clam() : nullptr; }

void GameStateHome::EnterClamReady(const std::string&) { Game::Instance()->StartSequence(SequenceClamReady()); }

void GameStateHome::EnterClamOpen(const std::string&) { Game::Instance()->StartSequence(SequenceClamOpen()); }

void GameStateHome::AttemptClamOpen(AquariumClam& clam) {
    switch (clam.State()) {
        case ClamState::DEFAULT:
        case ClamState::ANIMATING:
        case ClamState::SLEEPING: clam.ReactNotReady(); break;
        case ClamState::READY_TO_CHAT:
            Game::Instance()->StartSequence(SequenceRandomClamChat());
            Game::Particles()->Spawn("clamSelect", clam.Owner()->Position(), clam.Owner()->Rotation());
            Sound::Play("clamTap");
            break;
        case ClamState::GIVE_CLAM_CHALLENGE:
            // The state goes back first, so that the chat's own state is not overwritten.
            clam.SetState(ClamState::DEFAULT);
            if (const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
                challenges && challenges->IsClamChallengeAvailable()) {
                clam.DisableClamChallengeIcon();
                challenges->AnnounceChallenge();
                Game::Instance()->StartSequence(SequenceClamChallengeChat());
                Game::Particles()->Spawn("clamSelect", clam.Owner()->Position(), clam.Owner()->Rotation());
                Sound::Play("clamTap");
            }
            break;
        default: break;
    }
}

bool GameStateHome::CanClamReactToFall() const {
    // A landing during a scene or away from the plain home would cut into what is playing.
    return m_state.State() == HomeState::NORMAL && !IsInTransition() && !Game::Orientation().IsInLandscapeMode();
}

void GameStateHome::DoClamFall() {
    if (!CanClamReactToFall()) return;
    Game::Instance()->StartSequence(SequenceClamHurt());
    if (Game::Achievements())
        Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::CUSTOM_WHEN_CLAMS_FLY, 1);
}

void GameStateHome::DoClamLeagueRollover() {
    if (CanClamReactToFall()) Game::Instance()->StartSequence(SequenceClamLeagueRollover());
}

// --- Chats ----------------------------------------------------------------------------------------------------------

Sequence GameStateHome::SequenceClamChat(std::vector<ClamDialogManager::DialogLine> lines,
                                         std::optional<std::pair<float, float>> alsoInView) {
    const Ref<AquariumClam> clam = Clam();
    if (m_uiHome) {
        m_uiHome->HideAllHints();
        m_uiHome->DismissTopBar(false);
        m_uiHome->DismissLowerPanel();
    }
    float zoom = 1;
    if (clam) {
        Vec2 target = clam->GetCameraTarget();
        if (alsoInView) {
            // World units kept clear between what is in sight and the side of the view.
            constexpr float MARGIN = 0.1f;
            const float half = Game::Camera()->GetWorldSize().x * 0.5f - MARGIN;
            // The speaker stays in sight with what it speaks of: its bubble's tail points at it, and its name says
            // who speaks.
            const auto [speakerLeft, speakerRight] = clam->SpeakerSpan();
            const float left = std::min(alsoInView->first, speakerLeft);
            const float right = std::max(alsoInView->second, speakerRight);
            // The camera's middle may stand anywhere from `lowest` to `highest` with all of it in sight.
            const float lowest = right - half, highest = left + half;
            if (lowest > highest) {
                // Too wide for the window, as in an upright one: the view stands back until it all fits, and comes
                // near again once the clam has spoken.
                const Ref<GameCamera> camera = Game::Camera();
                const Vec2 size = camera->GetWorldSize();
                const float wider = (right - left + 2 * MARGIN) / size.x;
                const float distance = camera->GetCameraDistance();
                zoom = CameraUtils::GetVerticalFovInDegrees(distance, size.y) /
                       CameraUtils::GetVerticalFovInDegrees(distance, size.y * wider);
                camera->SetZoomMultiplier(zoom, CHAT_ZOOM_SECONDS, EaseType::OUT_CUBIC);
                target.x = (left + right) * 0.5f;
            } else if (target.x < lowest || target.x > highest) {
                // Halfway between the clam and it where that shows it all, else as near the clam as does.
                const float about = (alsoInView->first + alsoInView->second) * 0.5f;
                target.x = std::clamp((target.x + about) * 0.5f, lowest, highest);
            }
        }
        SetCameraTarget(target, true);
        co_await clam->ToChat();
    }
    co_await Game::Camera()->WaitForMoveToTarget();

    const Ref<Fish> fish = m_fishControl->GetSelectedFish(std::nullopt, true);
    if (fish && fish->Owner()->ActiveInHierarchy()) {
        if (clam) clam->SetLookTarget(fish->Owner(), 100.0f, CharacterDisposition::ExpressionType::IDLE);
        fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
        const Vec2 camera = Game::Camera()->Position();
        const Vec2 spot = camera + Vec2(0, 4);
        if (glm::distance(fish->Position(), spot) > 1) {
            SwimInABend(*fish, camera + Vec2(Random::Range(-4.0f, 4.0f), Random::Range(6.0f, 8.0f)));
            co_await Seconds(0.7f);
        }
        SwimInABend(*fish, spot);
    }
    if (m_uiHome) co_await m_uiHome->SequenceClamChat(std::move(lines));
    if (zoom != 1) Game::Camera()->SetZoomMultiplier(1, CHAT_ZOOM_SECONDS, EaseType::OUT_CUBIC);

    const Ref<OfferManager> offers = Game::Offers();
    offers->SetNextClamChat(GameOrvex::TimeManager().Now() + TimeSpan::FromMinutes(Random::Range(5.0f, 12.0f)));
    if (const Ref<AquariumClam> after = Clam()) after->FinishClamChat();
}

Sequence GameStateHome::SequenceRandomClamChat() {
    m_state.SetIsInTransition(true);
    if (const ClamDialogManager::DialogRandom* chat = m_clamDialog ? m_clamDialog->GetRandomDialog() : nullptr) {
        co_await SequenceClamChat(chat->lines);
    }
    m_state.SetIsInTransition(false);
    ResetNormalState();
}

Sequence GameStateHome::SequenceClamChallengeChat() {
    m_state.SetIsInTransition(true);
    const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
    // The challenge starts with the announcement, so that a chat cut short never leaves it unstarted.
    if (challenges) challenges->SetChallengeActive();
    if (const ClamDialogManager::Dialog* intro = challenges ? challenges->GetClamChallengeLines() : nullptr) {
        // Copied: the asset may be reloaded while the clam talks.
        co_await SequenceClamChat(std::vector<ClamDialogManager::DialogLine>(intro->postChat));
    } else {
        Logging::LogError("Error - Clam Dialogue was null - investigate this");
    }
    m_state.SetIsInTransition(false);
    ResetNormalState();
}

Sequence GameStateHome::SequenceClamHurt() {
    m_state.SetIsInTransition(true);
    if (const ClamDialogManager::DialogRandom* chat = m_clamDialog ? m_clamDialog->GetRandomOuchDialog() : nullptr) {
        co_await SequenceClamChat(chat->lines);
    }
    m_state.SetIsInTransition(false);
    ResetNormalState();
}

Sequence GameStateHome::HasClamDialog(std::string onboardingPoint) {
    const ClamDialogManager::Dialog* found = m_clamDialog ? m_clamDialog->GetHintDialog(onboardingPoint) : nullptr;
    if (!found) co_return;
    // The dialogue is copied: the asset may be reloaded while the clam talks.
    const ClamDialogManager::Dialog dialog = *found;
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (!dialog.currentLanguageSupported) {
        onboarding.AcknowledgePoint(onboardingPoint, true, true);
        ResetNormalState();
        co_return;
    }
    // The clam's words on a volcano are said with that volcano in sight, and the whole row of its prizes over it: the
    // prize volcano's when it first rises, the event's own when an event first brings one.
    std::optional<std::pair<float, float>> about;
    if (const Ref<::Volcano> volcano = PrizeVolcano(); volcano && onboardingPoint == OnboardingTriggers::PRIZE_SCREEN)
        about = volcano->PrizeRowSpan();
    if (const Ref<::Volcano> volcano = m_aquarium ? m_aquarium->EventVolcano() : nullptr;
        volcano && volcano->Owner()->ActiveInHierarchy() && onboardingPoint == OnboardingTriggers::EVENTS)
        about = volcano->PrizeRowSpan();
    // A lesson learned only once it is done comes back at each return home. Told every time, the clam would seem to
    // have missed what the player did meanwhile, so after the first telling the lesson's hint speaks alone.
    const bool waitsToBeDone = dialog.action == ClamAction::HINT && !dialog.autoAcknowledge;
    const bool told = waitsToBeDone && !m_toldLessons.insert(onboardingPoint).second;
    if (!dialog.preChat.empty() && !told) co_await SequenceClamChat(dialog.preChat, about);
    if (dialog.autoAcknowledge) onboarding.AcknowledgePoint(onboardingPoint, true, true);
    m_lastClamAction = dialog.action;
    switch (dialog.action) {
        case ClamAction::NONE: ResetNormalState(); break;
        case ClamAction::HINT: break;
        case ClamAction::CLAM:
        case ClamAction::EVENT_SPECIAL_CLAM:
        case ClamAction::LONG_TIME_CLAM:
            if (const Ref<AquariumClam> clam = Clam()) clam->BringToFront(true);
            SetHomeState(HomeState::CLAM_READY);
            if (onboardingPoint == OnboardingTriggers::SHELLS && m_uiHome) m_uiHome->ShowHint(onboardingPoint);
            break;
        case ClamAction::OPEN_SHOP:
            m_postAwardNavigation = PostAwardNavigationType::SHOP;
            ResetNormalState();
            break;
        case ClamAction::GIVE_GEMS: {
            // The quest of a hidden-object event, else that of a running clam challenge, else none.
            LiveEventPelluna* events = Game::LiveEvents();
            const bool eventQuest = events && events->IsEventHiddenObject() &&
                                    events->HasCompletedQuestCollectibles() && !events->HasGivenQuestPrize();
            const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
            std::optional<LiveEventDefinitionPelluna::Quest> quest;
            if (eventQuest) {
                quest = events->CurrentEventPelluna()->quest;
            } else if (challenges && challenges->HasActiveClamChallange() && !challenges->HasGivenPrize()) {
                quest = challenges->CurrentChallenge()->quest;
                challenges->GivePrize();
            }
            if (quest) {
                const int amount = quest->QuestRewardCurrencyAmount;
                if (quest->QuestRewardCurrencyType == "GM") {
                    AddSessionReward(AwardRecord{"GM", amount, AwardType::CURRENCY});
                    Game::Inventory()->PremiumWon(amount);
                } else if (quest->QuestRewardCurrencyType == "ST") {
                    AddSessionReward(AwardRecord{"ST", amount, AwardType::CURRENCY});
                    Game::Inventory()->CoinsWon(amount);
                }
                if (eventQuest) events->GiveQuestPrize();
                ResetNormalState();
                break;
            }
            // Without a quest the clam gives five gems.
            if (m_uiHome) m_uiHome->ShowTopBar();
            co_await Seconds(0.5f);
            Game::Inventory()->PremiumWon(5);
            if (m_uiHome) m_uiHome->UpdateCurrency("GM");
            co_await Seconds(0.5f);
            ResetNormalState();
            break;
        }
        case ClamAction::EXPAND:
            Game::Inventory()->ForceCheckForAquariumExpansion();
            if (Game::Inventory()->NeedsAquariumUpgrade(m_aquarium->GetExpansionLevel())) {
                co_await SequenceAquariumExpand({});
                ResetNormalState();
            }
            break;
        case ClamAction::LEAGUE_EXPAND: co_await Game::Instance()->StartSequence(SequenceLeagueIntro()); break;
        case ClamAction::MAILBOX_EXPAND: co_await Game::Instance()->StartSequence(SequenceMailboxIntro()); break;
        case ClamAction::NOTIFICATIONS:
            Game::Ui()->DialogManager().ShowDialogGeneric("GAME/NOTIFICATIONS_TITLE", "GAME/NOTIFICATION_REQ_MSG",
                                                          {this, &GameStateHome::OnNotificationPrompt}, "GAME/YES",
                                                          "GAME/NO");
            co_await WaitForDialogs();
            ResetNormalState();
            break;
        case ClamAction::RATE_GAME:
            AppRatingDialogExtentions::ShowRateAppDialog(Game::Ui()->DialogManager(),
                                                         DialogExtensions::OnRatePopUpClose);
            co_await WaitForDialogs();
            ResetNormalState();
            break;
        case ClamAction::LEAGUE_CHAMP:
            // The champion's fish is given once; the next return home presents it.
            if (!Game::Inventory()->IsUnlocked(WeeklyLeagueGameDefines::CHAMPION_PRIZE)) {
                Game::Inventory()->AwardItem(WeeklyLeagueGameDefines::CHAMPION_PRIZE, 1);
                m_sessionRewards.AddItemAward({WeeklyLeagueGameDefines::CHAMPION_PRIZE, 1, AwardType::ITEM});
            }
            ResetNormalState();
            break;
        default: ResetNormalState(); break;
    }
}

Sequence GameStateHome::WaitForDialogs() {
    co_await NextFrame();
    while (Game::Ui()->DialogManager().IsDialogUp()) co_await NextFrame();
}

void GameStateHome::OnNotificationPrompt(DialogResult result) {
    NotificationFeature* notifications = Game::GetFeature<NotificationFeature>();
    if (!notifications) return;
    if (result == DialogResult::OK) notifications->SetNotificationsEnabledFromPrompt(NotificationState::ACCEPTED);
    if (result == DialogResult::NO)
        notifications->SetNotificationsEnabledFromPrompt(NotificationState::DECLINED_REQUESTED);
}

// --- The prize ------------------------------------------------------------------------------------------------------

Sequence GameStateHome::SequenceClamReady() {
    const Ref<AquariumClam> clam = Clam();
    if (!clam) co_return;
    if (AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>()) adverts->PrepareAd(AdOfferTypes::REWARDED);
    Sound::StopMusic();
    Sound::Play("clamReady");
    m_fishControl->ScatterAll(clam->Owner()->Position().x, FishMovementControl::FishScatterType::HORIZONTAL);
    clam->ToReady();
    SetCameraTarget(clam->GetCameraTarget(), true);
    if (m_uiHome) {
        m_uiHome->ShowClamReady();
        m_uiHome->DisableOptionsButton();
    }
    co_await Seconds(0.5f);
    // A touch anywhere on the home opens it.
    co_await Until(HomeTouch());
    if (m_state.State() != HomeState::CLAM_READY) co_return;
    SetHomeState(HomeState::CLAM_OPENING);
    Game::Particles()->Spawn("clamSelect", clam->Owner()->Position(), clam->Owner()->Rotation());
    Sound::Play("clamTap");
    if (m_uiHome) m_uiHome->ClamPanelClear();
}

// Its callers await it at once, so the pearl they pass outlives it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
Sequence GameStateHome::PickPearl(Ref<ClamPearl>& picked) {
    if (m_uiHome) m_uiHome->ClamOpenSequencePick();
    SoundHandle marimba = Sound::PlayAndRemember("marimbaLoop");
    while (!picked) {
        if (IsPrimaryPointerHeld()) picked = PearlUnder(ScreenToWorld(Input::PointerPosition()));
        if (!picked) co_await NextFrame();
    }
    picked->SetSelected();
    marimba.Stop();
    if (m_uiHome) m_uiHome->ClamPanelClear();
}

Ref<ClamPearl> GameStateHome::PearlUnder(Vec2 worldPos) {
    // The sea floor shares the pearls' layer, so the pearl is looked for among everything under the finger, nearest
    // first.
    std::array<IAquariumTappable*, NUM_TAP_RESULTS> found{};
    const int n = TapTest(worldPos, m_tappableCollisionMaskPearl, found);
    for (int i = 0; i < n; ++i) {
        auto* pearl = dynamic_cast<ClamPearl*>(found[static_cast<size_t>(i)]);
        if (pearl && pearl->Owner()->ActiveInHierarchy()) return pearl;
    }
    return nullptr;
}

Sequence GameStateHome::ShakePearl(Ref<ClamPearl> pearl) {
    const Vec3 rest = pearl->Owner()->Position();
    Shake shake;
    shake.StartShake(0.06f, 0.05f, 0.8f, Shake::ShakeFade::COS, Shake::ShakeMovement::COS);
    for (float t = 0; t < 0.8f && pearl; t += Time::Delta()) {
        shake.UpdateShake(Time::Delta());
        pearl->Owner()->SetPosition(rest + Vec3(shake.Offset(), 0));
        co_await NextFrame();
    }
    if (pearl) pearl->Owner()->SetPosition(rest);
}

Sequence GameStateHome::SequenceClamOpen() {
    SetHomeState(HomeState::CLAM_OPENING);
    if (m_uiHome) m_uiHome->HideAllHints();
    const Ref<AquariumClam> clam = Clam();
    if (!clam) {
        SetHomeState(HomeState::NORMAL);
        co_return;
    }
    LiveEventPelluna* events = Game::LiveEvents();
    const bool eventClam = m_lastClamAction == ClamAction::EVENT_SPECIAL_CLAM && events && events->IsEventActive() &&
                           events->CurrentEventPelluna();
    const bool special = m_lastClamAction == ClamAction::LONG_TIME_CLAM || eventClam;
    clam->BringToFront(false);
    SetCameraTarget(clam->GetCameraTarget(), true);
    co_await Seconds(0.6f);

    co_await clam->Open(special);
    co_await Seconds(0.6f);
    const float present = clam->PresentPearls(special);
    co_await Seconds(present - 0.2f);

    StatsFeature& stats = Game::Stats();
    const int opened = static_cast<int>(stats.GetStatPersistent("luckySessions"));
    const bool forced = opened < 2;
    Ref<ClamPearl> pearl;
    co_await PickPearl(pearl);
    RewardList rewards = Game::Offers()->GetClamRewards(opened);
    AwardRecord award;
    if (eventClam) {
        award = events->CurrentEventPelluna()->GetEventPearlReward();
    } else if (special) {
        award = OfferManager::GetLongTimeReward();
    } else {
        // The first two clams pay their best pearl whichever is picked.
        if (forced) rewards.SwapAwards(0, pearl->Index());
        award = rewards.GetByIndex(pearl->Index());
        clam->SetPearlRewards(rewards);
    }
    // Only now: the choice of the award above reads it, and ordinary clams must not repeat a special prize.
    m_lastClamAction = ClamAction::NONE;

    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (opened >= 1 && !onboarding.HasTriggered(OnboardingTriggers::READY_FOR_ADVERTS)) {
        onboarding.AcknowledgePoint(OnboardingTriggers::READY_FOR_ADVERTS, true, true);
        if (AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>()) adverts->PrepareAllAds();
    }
    // The event's tokens are kept by the event, not by the inventory.
    if (eventClam && award.awardType == AwardType::CURRENCY && award.identifier == CurrencyCodes::EVENT) {
        events->CurrencyCollect(award.amount);
    } else {
        Game::Inventory()->ApplyReward(award);
    }
    stats.AdjustStat("luckySessions", 1, true);
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
        AnalyticsExtensions::PostClamOpen(*analytics, true, award.amount);
    onboarding.AcknowledgePoint(OnboardingTriggers::SHELLS, true, true);
    Game::Offers()->GetClamPrize().StartHatching();
    Game::Instance()->SaveGame(true);
    co_await ShakePearl(pearl);

    co_await Seconds(0.1f);
    pearl->OpenAsSelected();
    if (!special) clam->RevealNonSelectedPearls(forced);
    if (m_uiHome) co_await m_uiHome->ShowAwardPanel(award, nullptr, pearl->Owner()->Position2D(), {});
    if (m_uiHome) m_uiHome->ClamPanelClear();
    if (award.awardType == AwardType::CURRENCY) {
        if (m_uiHome) m_uiHome->UpdateCurrency(award.identifier);
        co_await Seconds(1.25f);
    }
    if (!special) {
        // A second pick, for watching an advert, or free for a player without adverts.
        AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
        const bool noAdverts = AreAdvertsOffForPlayer();
        bool accepted = false;
        if (noAdverts || (adverts && adverts->IsAdLoaded(AdOfferTypes::REWARDED))) {
            co_await clam->CenterUnpickedPearls();
            m_lastAdvertOfferTime = GameOrvex::TimeManager().NowSystem();
            if (noAdverts) {
                accepted = true;
            } else if (const auto offer = adverts->GetNextAdOffer("secondPearl")) {
                offer->OnOfferShown();
                auto watched = std::make_shared<bool>(false);
                if (m_uiHome) {
                    co_await m_uiHome->ClamShowSecondOffer({this, [watched](bool result) { *watched = result; }});
                }
                accepted = *watched;
            }
        }
        if (accepted) {
            clam->ConcealNonSelectedPearls();
            co_await SequenceClamSecondOpen(rewards);
        } else {
            co_await Seconds(0.4f);
        }
        co_await clam->RemoveNonSelectedPearls();
    }
    co_await Seconds(0.4f);
    clam->Close();
    co_await Seconds(0.8f);
    SetHomeState(HomeState::NORMAL);
}

Sequence GameStateHome::SequenceClamSecondOpen(RewardList rewards) {
    const Ref<AquariumClam> clam = Clam();
    if (!clam) co_return;
    co_await clam->ShuffleUnpickedPearls();
    Ref<ClamPearl> pearl;
    co_await PickPearl(pearl);
    co_await ShakePearl(pearl);
    const AwardRecord award = rewards.GetByIndex(pearl->Index());
    Game::Inventory()->ApplyReward(award);
    Game::Instance()->SaveGame(true);
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
        AnalyticsExtensions::PostClamOpen(*analytics, false, award.amount);
    co_await Seconds(0.1f);
    pearl->OpenAsSelected();
    clam->RevealNonSelectedPearls(false);
    if (m_uiHome) co_await m_uiHome->ShowAwardPanel(award, nullptr, pearl->Owner()->Position2D(), {});
    if (award.awardType == AwardType::CURRENCY) {
        if (m_uiHome) m_uiHome->UpdateCurrency(award.identifier);
        co_await Seconds(0.2f);
    }
}
