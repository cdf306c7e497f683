#include "journeys/harness/Journey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <thread>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/catalog/ItemKinds.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/Tasks.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/window/Window.h"
#include "framework/io/web/DeepLinkHelper.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Sight.h"
#include "level/ui/UIMission.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/PreferenceStore.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/gameservices/GameServicesFeature.h"
#include "support/Shots.h"
#include "ui/buttons/UIButton.h"
#include "world/fish/Fish.h"
#include "world/fish/FishMovementAquarium.h"

namespace {

/// Frames run far faster than workers and sockets do, so a wait that has run out gets this long again in real time.
constexpr std::chrono::seconds REAL_TIME_GRACE(4);
/// How long a frame waits for an exchange with a server before it goes on without its answer. The test's own server
/// answers well within it, even on a busy machine; one that a test makes slow does not.
constexpr std::chrono::milliseconds ANSWER_PATIENCE(1000);
/// Pixels a frame. Things that bob count as at rest; things that slide in do not.
constexpr float RESTING_SPEED = 1.5f;
/// Something that can be reached but never rests, such as a fish, is tapped on the move after this many frames.
constexpr int FRAMES_TO_AWAIT_REST = 60;
constexpr double DRAG_SECONDS = 0.3;
constexpr double REST_SECONDS = 0.2;
/// Far enough for a press to count as a drag, as a part of the screen's width.
constexpr float DRAG_START = 0.08f;

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "pelluna-journey-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the profile");
    return pattern;
}

/// JOURNEY_LANGUAGE=de and JOURNEY_DISPLAY=540x1200 play every journey on a device that speaks German in a window of
/// that shape, and keep its screenshots apart under build/shots/tour/de-540x1200.
std::string TourSetting(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

bool IsTouring() { return !TourSetting("JOURNEY_LANGUAGE").empty() || !TourSetting("JOURNEY_DISPLAY").empty(); }

/// What a label on the screen should never show: a term that found no text, or an insertion that was left empty.
std::vector<std::string> TextFaultsOnScreen() {
    static const std::regex FAULTY(R"(^[A-Za-z]+/[A-Za-z0-9_]+$|\{[0-9][^}]*\}|\[MISSING)");
    std::vector<std::string> faults;
    for (const Ref<Label>& label : Scene::FindComponents<Label>()) {
        if (Sight::IsVisible(*label->Owner()) && std::regex_search(label->Text(), FAULTY)) {
            faults.push_back(label->Owner()->Name() + ": " + label->Text());
        }
    }
    return faults;
}

void Store(const std::string& key, int value) { Platform::Preferences().SetInt(key, value); }
void Store(const std::string& key, float value) { Platform::Preferences().SetFloat(key, value); }
void Store(const std::string& key, const std::string& value) { Platform::Preferences().SetString(key, value); }

}  // namespace

Journey::Journey() : m_profile(MakeTemporaryFolder()), m_gamesFolder(MakeTemporaryFolder()) {
    Shots::StartGraphics();
    if (const std::string language = TourSetting("JOURNEY_LANGUAGE"); !language.empty()) m_device.ApplyLocale(language);
    if (const std::string display = TourSetting("JOURNEY_DISPLAY"); !display.empty()) {
        if (std::sscanf(display.c_str(), "%dx%d", &m_display.width, &m_display.height) != 2) {
            throw std::invalid_argument("JOURNEY_DISPLAY should be like 540x1200");
        }
    }
    StartPlatform();
}

Journey::~Journey() {
    m_application ? m_application.reset() : Engine::Shutdown();
    m_platform.reset();
    std::error_code ignored;
    if (!m_keepsProfile) std::filesystem::remove_all(m_profile, ignored);
    std::filesystem::remove_all(m_gamesFolder, ignored);
    for (const auto& old : m_oldProfiles) std::filesystem::remove_all(old, ignored);
    for (const auto& [player, profile] : m_playersProfiles) {
        if (profile != m_profile) std::filesystem::remove_all(profile, ignored);
    }
}

void Journey::StartPlatform() {
    m_platform.reset();
    const PlatformConfig config{
        .profile = m_profile, .isolated = true, .device = m_device, .gamesFolder = m_gamesFolder};
    m_platform = std::make_unique<Platform>(config);
    // The game's usual server address reaches nothing, unless the test runs its own server there.
    Platform::Http().KeepToPorts(m_serverPorts);
    // A player who has not signed in to the games service, until a test lets them.
    Platform::Games().SetAnswers(LocalGamesService::Answers::FAIL, LocalGamesService::Operation::SIGN_IN);
}

void Journey::ReachServer(int port) {
    m_serverPorts.insert(port);
    Platform::Http().KeepToPorts(m_serverPorts);
}

void Journey::Start(const std::string& scene) {
    if (m_application) throw std::logic_error("the game is running already");
    m_scene = scene;
    if (m_window)
        m_window->ReportDisplay();
    else
        Screen::SetDisplay(m_display);
    SimulateWater(m_simulatesWater);
    m_application = std::make_unique<Application>(scene, Platform::Flush);
    // The scene arrives at the end of the first frame, and starts in the second.
    RunFrames(2);
}

namespace {
/// The clam's lessons that only the home itself shows and nothing else asks after.
constexpr const char* HOME_ONLY_LESSONS[] = {
    "volcano",     "expansion1",  "expansion2",  "expansion3",     "expansion4",    "expansion5",
    "expansion6",  "quests",      "premium",     "pearls",         "grower",        "rocks",
    "leagueFish1", "leagueFish2", "leagueFish3", "leagueChamp",    "evolve",        "notifications",
    "events",      "refresh",     "minigameWon", "minigamePlayed", "longTimeReward"};

/// The saved statistics with the first achievement's toast seen, which the clam's word on claiming prizes follows.
std::string WithAchievementToastSeen(const std::string& record) {
    Json saved = Json::Parse(record).value_or(Json::Object());
    // Both are added before either is held: adding a member can move the others.
    if (!saved.Find("m_keys")) saved.Set("m_keys", Json::Array());
    if (!saved.Find("m_values")) saved.Set("m_values", Json::Array());
    Json& keys = *saved.Find("m_keys");
    Json& values = *saved.Find("m_values");
    if (std::ranges::none_of(keys.Items(), [](const Json& key) { return key.AsString() == "achievementToastSeen"; })) {
        keys.Push(Json(std::string("achievementToastSeen")));
        values.Push(Json(1));
    }
    return saved.Dump();
}

/// The saved onboarding record with those lessons added to it.
std::string WithHomeOnlyLessons(const std::string& record) {
    Json saved = Json::Parse(record).value_or(Json::Object());
    Json& points = saved.Find("points") ? *saved.Find("points") : saved.Set("points", Json::Array());
    for (const char* lesson : HOME_ONLY_LESSONS) {
        if (std::ranges::none_of(points.Items(), [&](const Json& id) { return id.AsString() == lesson; })) {
            points.Push(Json(std::string(lesson)));
        }
    }
    return saved.Dump();
}
}  // namespace

void Journey::Launch(const Preferences& prepared) {
    for (const auto& entry : prepared) std::visit([&](const auto& value) { Store(entry.first, value); }, entry.second);
    // The lessons that only the home shows are learned already, unless the test keeps them.
    if (m_homeLessonsLearned) {
        const auto given = prepared.find("ONBOARDING");
        const std::string* record = given != prepared.end() ? std::get_if<std::string>(&given->second) : nullptr;
        if (record || !Platform::Preferences().HasKey("ONBOARDING"))
            Store("ONBOARDING", WithHomeOnlyLessons(record ? *record : "{}"));
        const auto stats = prepared.find("stats");
        const std::string* counted = stats != prepared.end() ? std::get_if<std::string>(&stats->second) : nullptr;
        if (counted || !Platform::Preferences().HasKey("stats"))
            Store("stats", WithAchievementToastSeen(counted ? *counted : "{}"));
    }
    // A player who has told the age gate an adult's age, unless the test prepares the answers itself.
    if (!prepared.contains(CONSENT_KEY) && !Platform::Preferences().HasKey(CONSENT_KEY)) {
        Store(CONSENT_KEY, std::string(R"({"age":30})"));
    }
    Start(Application::FIRST_SCENE);
}

void Journey::HearOutTheClam() {
    // A dream is a thought between two lines: it passes by itself.
    const auto speaking = [] {
        return IsVisible("homeScreen/clamPanel/chat/bubble") || IsVisible("homeScreen/clamPanel/thought");
    };
    for (int lines = 0; lines < 12 && speaking(); ++lines) {
        RunSeconds(0.6);
        TapAt(At(0.5f, 0.2f));
    }
    RunSeconds(0.6);
}

void Journey::ExpectTheFishSwimsOn(float enough, double seconds, Where where) {
    const Ref<Fish> fish = Game::State()->StateHome()->GetSelectedFish();
    if (!fish) GiveUp("The player's fish is not at home.", where);
    float travelled = 0;
    Vec2 last = fish->Position();
    // A fish of the tank rests now and then by the tank's own rules, for a quarter of a minute at the most: once it has
    // swum off, its rests are not counted as standing still where it was called.
    constexpr double LONGEST_REST = 15;
    for (double swum = 0, waited = 0;
         swum < seconds && waited < seconds + LONGEST_REST && (travelled < enough || !fish->GetAquariumMovement());
         waited += 0.5) {
        RunSeconds(0.5);
        travelled += glm::distance(fish->Position(), last);
        last = fish->Position();
        const Fish::MovementAquarium* tank = fish->GetAquariumMovement();
        const bool resting = tank && tank->State() == Fish::MovementAquarium::StateType::PAUSED && travelled >= 1;
        if (!resting) swum += 0.5;
    }
    EXPECT_GE(travelled, enough) << "the fish stood still where the clam called it (from line " << where.line() << ")";
    EXPECT_TRUE(fish->GetAquariumMovement())
        << "the fish is not swimming as a fish of the tank (from line " << where.line() << ")";
}

bool Journey::AtHome() {
    const Ref<GameStateHome> home = Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr;
    return home && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
}

bool Journey::MissionCardWaits() {
    const Ref<UIMission> card = Game::Instance() && Game::Ui() ? Game::Ui()->Mission() : nullptr;
    return card && card->IsShowing() && card->TapPrompt() && card->TapPrompt()->ActiveInHierarchy();
}

void Journey::SettleHome(const std::function<void()>& watch, Where where) {
    EveryFrame(watch);
    try {
        SettleHome(where);
    } catch (...) {
        // The watch holds the test's own things, which are gone once a failed wait has ended it.
        EveryFrame({});
        throw;
    }
    EveryFrame({});
}

void Journey::SettleHome(Where where) {
    for (int taps = 0; taps < 12; ++taps) {
        WaitUntil(
            "the home to wait for the player, or to show something to tap through",
            [] {
                return AtHome() || MissionCardWaits() || IsVisible("homeScreen/clamPanel/chat/bubble") ||
                       IsVisible("homeScreen/clamPanel/thought") || IsVisible("awardPanel/tapToContinue") ||
                       IsVisible("homeScreen/clamPanel/info");
            },
            PATIENCE, where);
        if (AtHome()) return;
        if (IsVisible("homeScreen/clamPanel/info")) {
            OpenTheClam();
            continue;
        }
        RunSeconds(0.5);
        // The run's shells and gems are presented on the way home, each until a tap, which goes where the prompt says:
        // in a wide window the middle of the screen can be a card's name, which a tap opens for typing.
        TapAt(IsVisible("awardPanel/tapToContinue") ? MiddleOf("awardPanel/tapToContinue") : At(0.5f, 0.2f));
        RunSeconds(0.6);
    }
    WaitUntil("the home to wait for the player after twelve taps through what it showed", AtHome, PATIENCE, where);
}

void Journey::OpenTheClam() {
    const auto home = [] { return Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr; };
    const auto settled = [&] {
        const Ref<GameStateHome> now = home();
        return !now || (now->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !now->IsInTransition());
    };
    for (int taps = 0; taps < 30 && !settled(); ++taps) {
        const Ref<AquariumClam> clam = home()->Clam();
        if (!clam) return;
        if (clam->State() != AquariumClam::ClamState::OPEN) {
            // It takes a touch only once it has hopped up ready.
            RunSeconds(1.2);
            TapAt(At(0.5f, 0.5f));
            continue;
        }
        RunSeconds(0.6);
        Ref<ClamPearl> pearl = clam->PresentPearl();
        for (int i = 0; i < 3 && !(pearl && pearl->Owner()->ActiveInHierarchy() && !pearl->Selected()); ++i) {
            pearl = clam->GetActivePearlByIndex(i);
        }
        const bool picking = IsVisible("homeScreen/clamPanel/info") && pearl && pearl->Owner()->ActiveInHierarchy() &&
                             !pearl->Selected();
        TapAt(picking ? ScreenPointOf(pearl->Owner()->Position()) : At(0.5f, 0.3f));
    }
    RunSeconds(0.6);
}

void Journey::PullOntoSlot(const Ref<UIDecoButton>& stack, const Ref<AquariumPlacement>& slot,
                           const std::string& heldShot) {
    const Vec2 from = stack->Rect()->ScreenRect().Center();
    const Vec2 to = ScreenPointOf(slot->Owner()->Position());
    Press(from);
    // Straight up first, so that the strip knows it for a pull and not a scroll, then over to the slot.
    for (int step = 1; step <= 6; ++step) MoveTo(from + Vec2(0, 20.0f * step));
    ASSERT_TRUE(Game::State()->StateHome()->HeldDecoration()) << "the card came out as a decoration";
    for (int step = 1; step <= 20; ++step) MoveTo(glm::mix(from + Vec2(0, 120), to, step / 20.0f));
    RunFrames(5);
    if (!heldShot.empty()) Screenshot(heldShot);
    Release();
    RunSeconds(0.5);
}

Ref<AquariumPlacement> Journey::FreeSlotInView(AquariumPlacementType type) {
    for (const Ref<AquariumPlacement>& slot : Game::Aquarium()->Placements()) {
        if (slot->GetPlacementType() != type || !slot->IsVacant() || slot->IsBlocked()) continue;
        const Vec2 at = ScreenPointOf(slot->Owner()->Position());
        if (at.x > 60 && at.x < Screen::Size().x - 60 && at.y > Screen::Size().y * 0.32f) return slot;
    }
    return nullptr;
}

void Journey::LaunchReturning(Preferences prepared) {
    prepared.try_emplace("stats", R"({"m_keys": ["sessionsTotal", "achievementToastSeen"], "m_values": [3, 1]})");
    Launch(prepared);
}

void Journey::LaunchScene(const std::string& scene) { Start(scene); }

void Journey::Quit() {
    if (!m_application) throw std::logic_error("the game is not running");
    const DateTime now = WallClock::UtcNow();
    const TimeSpan utcOffset = WallClock::UtcOffset(now);
    // The draws run on across the relaunch, as the clock does, so that TEST_SEED varies what follows it too.
    const Random::State draws = Random::GetState();
    m_application.reset();
    Random::SetState(draws);
    DeepLinkHelper::SetStartUrl("");
    StartPlatform();
    WallClock::SetManual(now, utcOffset);
    MountContent();
}

void Journey::MoveToNewDevice() {
    if (m_application) Quit();
    m_oldProfiles.push_back(std::exchange(m_profile, MakeTemporaryFolder()));
    StartPlatform();
}

void Journey::SignInAndSync() {
    Platform::Games().SetAnswers(LocalGamesService::Answers::NORMALLY, LocalGamesService::Operation::SIGN_IN);
    auto* games = Game::GetFeature<GameServicesFeature>();
    ASSERT_TRUE(games);
    if (!games->IsLoggedIn()) {
        games->InitPlatform();
        games->Authenticate();
    }
    auto* cloud = Game::GetFeature<CloudSaveFeature>();
    ASSERT_TRUE(cloud);
    WaitUntil([&] { return games->IsLoggedIn() && cloud->HasSynced(); });
}

void Journey::PlayAs(const std::string& player, TimeSpan away) {
    if (m_application) Quit();
    m_playersProfiles[m_player] = m_profile;
    m_player = player;
    const auto known = m_playersProfiles.find(player);
    m_profile = known != m_playersProfiles.end() ? known->second : MakeTemporaryFolder();
    m_playersProfiles[player] = m_profile;
    const DateTime now = WallClock::UtcNow();
    const TimeSpan utcOffset = WallClock::UtcOffset(now);
    StartPlatform();
    WallClock::SetManual(now + away, utcOffset);
}

void Journey::LaunchWithLink(const std::string& link, const Preferences& prepared) {
    DeepLinkHelper::SetStartUrl(link);
    Launch(prepared);
}

void Journey::Relaunch(TimeSpan away) {
    Quit();
    WallClock::Advance(away);
    Start(m_scene);
}

void Journey::UseProfile(const std::filesystem::path& folder) {
    if (m_application) throw std::logic_error("the game is running");
    m_oldProfiles.push_back(std::exchange(m_profile, folder));
    m_keepsProfile = true;
    StartPlatform();
}

void Journey::ChangeProfile(const std::function<void(const std::filesystem::path& profile)>& change) {
    if (m_application) throw std::logic_error("the game is running");
    m_platform.reset();
    change(m_profile);
    StartPlatform();
}

void Journey::LeaveApp() {
    m_application->SetFocus(false);
    // What the game sent before and as it left reaches the server before the clock moves on, as a phone's requests go
    // out as they are made, and not after the hours away that ReturnToApp adds.
    Tasks::WaitUntilIdle();
    Platform::Http().AwaitQuickAnswers(ANSWER_PATIENCE);
}

void Journey::ReturnToApp(TimeSpan away) {
    WallClock::Advance(away);
    m_application->SetFocus(true);
    RunFrames();
}

void Journey::MoveCalendar(TimeSpan span) {
    WallClock::Advance(span);
    RunFrames();
}

void Journey::SetDeviceLocale(const std::string& locale) {
    if (m_application) throw std::logic_error("the device cannot change while the game runs");
    m_device.ApplyLocale(locale);
    StartPlatform();
}

void Journey::Resize(int width, int height) {
    if (m_window) {
        m_window->Resize({width, height});
        // The window tells of its new shape as the game's loop hears of it, before the next frame.
        m_window->Poll();
        m_display = {Screen::NativeWidth(), Screen::NativeHeight(), Screen::Dpi(), Screen::IsFullScreen(),
                     Screen::Orientation()};
        RunFrames();
        return;
    }
    m_display.width = width;
    m_display.height = height;
    SetDisplay(m_display);
}

void Journey::PlayInTheWindow(int width, int height) {
    m_window = &Window::EnsureOffscreenContext();
    Resize(width, height);
}

void Journey::SetDisplay(const Screen::Display& display) {
    m_display = display;
    Screen::SetDisplay(display);
    RunFrames();
}

void Journey::RunFrames(int count) {
    if (!m_application) return;
    if (!Engine::HasFocus()) throw std::logic_error("no frames run until ReturnToApp");
    for (int i = 0; i < count; ++i) {
        // Frames run far faster than workers and sockets, and at a pace that the machine's load sets. What they have
        // in hand is handed over before every frame, so that it arrives at the same frame on every run.
        Tasks::WaitUntilIdle();
        Platform::Http().AwaitQuickAnswers(ANSWER_PATIENCE);
        Engine::Frame(m_frameSeconds);
        if (m_everyFrame) m_everyFrame();
    }
}

void Journey::RunSeconds(double seconds) { RunFrames(Math::RoundToInt(seconds / m_frameSeconds)); }

bool Journey::RunUntil(const std::function<bool()>& condition, double seconds) {
    for (double waited = 0; waited < seconds; waited += m_frameSeconds) {
        if (condition()) return true;
        RunFrames();
    }
    const auto deadline = std::chrono::steady_clock::now() + REAL_TIME_GRACE;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::duration<double>(FRAME_SECONDS));
        RunFrames();
    }
    return true;
}

void Journey::GiveUp(const std::string& reason, Where where) {
    const std::string shot = fmt::format("failed/{}", testing::UnitTest::GetInstance()->current_test_info()->name());
    const testing::TestPartResult failure(
        testing::TestPartResult::kFatalFailure, where.file_name(), int(where.line()),
        fmt::format("{}\nSee build/shots/{}.png. These can be tapped:\n{}", reason, shot, Tappable()).c_str());
    ADD_FAILURE_AT(where.file_name(), int(where.line())) << failure.message();
    Screenshot(shot);
    // GoogleTest takes this one to mean a failure that has been reported already.
    throw testing::AssertionException(failure);
}

void Journey::WaitUntil(const std::function<bool()>& condition, double seconds, Where where) {
    if (!RunUntil(condition, seconds)) GiveUp(fmt::format("It did not happen within {} s.", seconds), where);
}

void Journey::WaitUntil(const std::string& what, const std::function<bool()>& condition, double seconds, Where where) {
    if (!RunUntil(condition, seconds)) GiveUp(fmt::format("Waited {} s for {}, in vain.", seconds, what), where);
}

void Journey::PlayUntil(const std::string& what, const std::function<bool()>& step, double seconds, Where where) {
    // The step comes after each frame, so the first frame runs before it is asked.
    RunFrames();
    WaitUntil(what, step, seconds, where);
}

void Journey::AwaitRealTime(const std::function<bool()>& condition, double seconds, Where where) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            GiveUp(fmt::format("It did not happen within {} real s.", seconds), where);
        std::this_thread::sleep_for(std::chrono::duration<double>(FRAME_SECONDS));
        RunFrames();
    }
}

Ref<SceneObject> Journey::WaitFor(const std::string& path, double seconds, Where where) {
    if (!RunUntil([&] { return IsVisible(path); }, seconds)) {
        GiveUp(fmt::format("\"{}\" does not show: {}.", path, Sight::Explain(Sight::Match(path))), where);
    }
    return Find(path);
}

void Journey::WaitUntilGone(const std::string& path, double seconds, Where where) {
    if (!RunUntil([&] { return !IsVisible(path); }, seconds)) GiveUp(fmt::format("\"{}\" stays.", path), where);
}

Ref<SceneObject> Journey::Find(const std::string& path) {
    for (const Ref<SceneObject>& object : Sight::Match(path)) {
        if (Sight::IsVisible(*object)) return object;
    }
    return nullptr;
}

bool Journey::CanTap(const std::string& path) { return Sight::TouchPoint(Sight::Match(path)).has_value(); }

std::string Journey::TextOf(const std::string& path) {
    const Ref<SceneObject> object = Find(path);
    return object ? InterfaceSight::TextIn(*object) : "";
}

std::string Journey::WordsOf(const std::string& path) {
    std::string text = TextOf(path);
    const std::string mark = "\u200B";
    for (size_t at; (at = text.find(mark)) != std::string::npos;) text.erase(at, mark.size());
    return text;
}

std::string Journey::Tappable() { return Sight::ListTappable(); }

Vec2 Journey::ScreenPointOf(Vec3 world) { return Camera::Main()->WorldToScreenPoint(world); }

Vec2 Journey::MiddleOf(const std::string& path) { return RectTransform::Of(Find(path))->ScreenRect().Center(); }

void Journey::ExpectThePageReachesTheTabsAtTheFoot(const std::string& page) {
    SCOPED_TRACE(page);
    const Ref<SceneObject> reaching = Find(page), tabs = Find("collectionPanel/tabs"),
                           back = Find("collectionPanel/back");
    ASSERT_TRUE(reaching && tabs && back) << "the page, the tabs and the back button show";
    const Rect lowest = RectTransform::Of(reaching)->ScreenRect();
    const float height = float(Screen::Height());
    for (const Ref<SceneObject>& foot : {tabs, back}) {
        const Rect at = RectTransform::Of(foot)->ScreenRect();
        EXPECT_LT(at.y, height * 0.06f) << foot->Name() << ": from the screen's foot";
        EXPECT_LT(lowest.y - (at.y + at.height), height * 0.06f) << foot->Name() << ": up to the page";
    }
    const Ref<SceneObject> band = tabs->Parent()->Find("backing");
    ASSERT_TRUE(band);
    EXPECT_FALSE(band->ActiveInHierarchy()) << "the band's empty backing";
}

std::string Journey::WhatABubbleCovers(const std::string& bubble) {
    const Ref<SceneObject> shown = Find(bubble);
    if (!shown) return "";
    const Rect over = Sight::ScreenBox(*shown);
    // Its words are read whole: none of it runs off the window.
    constexpr float EDGE = 1;  // pixels, for rounding
    if (over.x < -EDGE || over.y < -EDGE || over.Max().x > Screen::Size().x + EDGE ||
        over.Max().y > Screen::Size().y + EDGE)
        return "the window's edge";
    // More than a tenth of it hidden: a tail's tip may touch it.
    const auto covers = [&](const Rect& box) {
        const float across = std::min(box.Max().x, over.Max().x) - std::max(box.x, over.x);
        const float up = std::min(box.Max().y, over.Max().y) - std::max(box.y, over.y);
        return across > box.width * 0.1f && up > box.height * 0.1f;
    };
    const Ref<Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    const Ref<SceneObject> glasses =
        aquarium && aquarium->Clam() ? aquarium->Clam()->Owner()->Find("body/face/glasses") : nullptr;
    // A card in front of the clam hides its face anyway.
    const Ref<SceneObject> card = Find("fishCard/holder");
    const bool behindCard = glasses && card && Sight::ScreenBox(*card).Overlaps(Sight::ScreenBox(*glasses));
    if (glasses && Sight::IsVisible(*glasses) && !behindCard && covers(Sight::ScreenBox(*glasses)))
        return "the clam's eyes";
    // The fish that a card shows, as it is awarded or chosen.
    if (const Ref<SceneObject> art = Find("fishCard/art"); art && covers(Sight::ScreenBox(*art))) return art->Path();
    // And its words, which a lesson about the card is read beside.
    if (const Ref<SceneObject> words = Find("fishCard/description"); words && covers(Sight::ScreenBox(*words)))
        return words->Path();
    for (const std::string button : {"close", "back"}) {
        for (const Ref<SceneObject>& each : Sight::Match(button)) {
            if (each->GetComponent<UIButton>() && Sight::IsVisible(*each) && covers(Sight::ScreenBox(*each)))
                return each->Path();
        }
    }
    // Where the screen stays live around a hint, its other buttons must stay in sight too, a locked one as well, which
    // says when it opens. Under the darkness only what the hint lifts can be reached.
    const Ref<UIHint> hint = shown->GetComponentInParent<UIHint>();
    if (!hint || hint->ShowDarkness()) return "";
    const Ref<SceneObject> pointedAt = hint->PointedAt();
    for (const Ref<UIButton>& button : Scene::FindComponents<UIButton>()) {
        SceneObject& each = *button->Owner();
        if (!button->Interactable() || !Sight::IsVisible(each) || each.IsChildOf(hint->Owner())) continue;
        if (pointedAt && (&each == pointedAt.Get() || pointedAt->IsChildOf(&each) || each.IsChildOf(pointedAt.Get())))
            continue;
        if (covers(Sight::ScreenBox(each))) return each.Path();
    }
    // Nor the words around it, which the player goes on reading.
    for (const Ref<Label>& label : Scene::FindComponents<Label>()) {
        SceneObject& each = *label->Owner();
        if (each.IsChildOf(hint->Owner()) || label->Text().empty() || !Sight::IsVisible(each)) continue;
        if (pointedAt && (&each == pointedAt.Get() || each.IsChildOf(pointedAt.Get()))) continue;
        if (covers(Sight::ScreenBox(each))) return each.Path();
    }
    return "";
}

Vec2 Journey::Reach(const std::function<std::vector<Ref<SceneObject>>()>& candidates, const std::string& name,
                    Where where) {
    std::optional<Vec2> point;
    int framesInReach = 0;
    const auto isReady = [&] {
        const std::optional<Vec2> before = std::exchange(point, Sight::TouchPoint(candidates()));
        framesInReach = point ? framesInReach + 1 : 0;
        return point && before &&
               (Math::Length(*point - *before) < RESTING_SPEED || framesInReach > FRAMES_TO_AWAIT_REST);
    };
    if (!RunUntil(isReady, PATIENCE)) {
        GiveUp(fmt::format("\"{}\" cannot be touched: {}.", name, Sight::Explain(candidates())), where);
    }
    return *point;
}

Vec2 Journey::PointOf(const std::string& path, Where where) {
    return Reach([&] { return Sight::Match(path); }, path, where);
}

void Journey::Tap(const std::string& path, Where where) { TapAt(PointOf(path, where)); }

void Journey::Tap(Ref<SceneObject> object, Where where) {
    if (!object) GiveUp("There is no object to tap.", where);
    TapAt(Reach([&] { return std::vector{object}; }, object->Path(), where));
}

void Journey::TapAt(Vec2 position) {
    Press(position);
    RunFrames();
    Release();
}

void Journey::Settle() {
    RunSeconds(REST_SECONDS);
    Release();
}

void Journey::Drag(const std::string& from, const std::string& to, Where where) {
    Press(PointOf(from, where));
    const auto target = [&] { return Sight::ScreenBox(*WaitFor(to, PATIENCE, where)).Center(); };
    // Drop targets often appear only when something has been picked up.
    const Vec2 heading = Math::Normalized((IsVisible(to) ? target() : At(0.5f, 0.5f)) - m_finger);
    MoveTo(m_finger + heading * DRAG_START * Screen::Size().x, DRAG_SECONDS / 3);
    MoveTo(target(), DRAG_SECONDS);
    if (IsVisible(to)) MoveTo(target());
    Settle();
}

void Journey::DragBy(const std::string& from, Vec2 pixels, Where where) {
    Press(PointOf(from, where));
    MoveTo(m_finger + pixels, DRAG_SECONDS);
    Settle();
}

void Journey::Swipe(Vec2 from, Vec2 to, double seconds) {
    Press(from);
    MoveTo(to, seconds);
    Release();
}

void Journey::Press(Vec2 position) {
    m_finger = position;
    ++m_presses;
    Input::Inject::Press(position);
    RunFrames();
}

void Journey::MoveTo(Vec2 position, double seconds) {
    const Vec2 start = m_finger;
    const int frames = std::max(Math::RoundToInt(seconds / m_frameSeconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        m_finger = Math::Lerp(start, position, float(frame) / float(frames));
        Input::Inject::Move(m_finger);
        RunFrames();
    }
}

// These give the game a second frame, since much of it acts on input in the frame after.

void Journey::Release() {
    Input::Inject::Release(m_finger);
    RunFrames(2);
}

void Journey::PressKey(Key key) {
    Input::Inject::KeyPress(key);
    RunFrames(2);
}

void Journey::Type(const std::string& text, Where where) {
    if (!RunUntil(Input::IsTextInputActive, 1)) GiveUp("No field has the keyboard.", where);
    Input::Inject::Text(text);
    RunFrames(2);
}

Bitmap Journey::Screenshot(const std::string& name) {
    Bitmap picture = Shots::Draw();
    if (!IsTouring()) {
        Shots::Save(picture, name);
        return picture;
    }
    const std::string language = TourSetting("JOURNEY_LANGUAGE");
    const std::string tour =
        fmt::format("tour/{}-{}x{}/", language.empty() ? "en" : language, m_display.width, m_display.height);
    Shots::Save(picture, tour + name);
    for (const std::string& fault : TextFaultsOnScreen()) ADD_FAILURE() << name << " shows " << fault;
    for (const std::string& spill : InterfaceSight::SpillingLabels()) ADD_FAILURE() << name << " spills " << spill;
    return picture;
}

Bitmap Journey::DrawFrame() {
    Shots::StartGraphics();
    const Graphics::Work before = Graphics::CurrentWork();
    Graphics::SetWork(Graphics::Work::ALL);
    RunFrames();
    Graphics::SetWork(before);
    return Screen::Capture();
}

void Journey::SimulateWater(bool simulate) {
    m_simulatesWater = simulate;
    Graphics::SetWork(simulate ? Graphics::Work::OFFSCREEN : Graphics::Work::NONE);
}
