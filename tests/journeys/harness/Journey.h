#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <source_location>
#include <string>
#include <variant>
#include <vector>

#include "engine/Application.h"
#include "engine/core/DateTime.h"
#include "engine/input/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "platform/device/Device.h"
#include "support/EngineTest.h"

class AquariumPlacement;
class Platform;
class UIDecoButton;
class Window;
enum class AquariumPlacementType;

/// Plays the real game as a player would, with a profile of its own and a clock that only moves with the frames. See
/// docs/testing.md.
///
/// A path such as "collection/decorations" means an active object named by the last part, with ancestors named by the
/// earlier ones in that order; names in between may be left out. A step that cannot be done ends the test with the
/// reason and a screenshot in build/shots/failed.
class Journey : public EngineTest {
protected:
    using Preferences = std::map<std::string, std::variant<int, float, std::string>>;
    using Where = std::source_location;

    /// Game seconds.
    static constexpr double PATIENCE = 30;

    Journey();
    ~Journey() override;

    // The app. `Platform` is there from the start, for whatever must be arranged before the launch.

    /// The save key of the player's age and privacy choices.
    static constexpr const char* CONSENT_KEY = "consent";
    /// The record under `CONSENT_KEY` of a player who has never been asked.
    static constexpr const char* NEVER_ASKED = R"({"age":-1})";

    /// Stores the values as an earlier session would have, starts the game and runs its first frames. Unless the
    /// values or the profile say otherwise, the player has already told the age gate an adult's age; prepare
    /// `CONSENT_KEY` as `NEVER_ASKED` for a player who has never been asked.
    void Launch(const Preferences& prepared = {});
    /// As `Launch`, for a player who has played before: the game opens at home, not on the first run, which would
    /// freeze the world until a finger steers, and has seen the first achievement's toast. Prepared "stats" replace
    /// these.
    void LaunchReturning(Preferences prepared = {});
    /// Journeys begin with the clam's lessons that only the home shows (the aquarium's growth, gems, rocks, trophies,
    /// the shop's specials and the like) already learned, so that its chats come only where a test asks for them:
    /// call this before `Launch` to meet them all.
    void KeepHomeLessons() { m_homeLessonsLearned = false; }
    /// Taps through whatever the clam is saying, line by line, until its bubble has gone.
    void HearOutTheClam();
    /// The home waits for the player: it is in its normal state and not on its way to another.
    static bool AtHome();
    /// Plays on while the player's fish at home swims, for at most `seconds` or until it has gone `enough` world units
    /// and swims as a fish of the tank, and expects both: one that a chat or a lesson of the clam called up beside it
    /// swims on once it is over, rather than holding still where it was called. Once it has swum off, the rests that a
    /// fish of the tank takes by the tank's own rules are not counted.
    void ExpectTheFishSwimsOn(float enough = 3, double seconds = 6, Where where = Where::current());
    /// The run's mission card is up and waits for a tap.
    static bool MissionCardWaits();
    /// Taps the water while the home has something to say first (the run's awards, the mission card's tap prompt, the
    /// clam's lines) and opens the clam when it waits to be opened, until the home waits for the player.
    void SettleHome(Where where = Where::current());
    /// As `SettleHome`, calling `watch` after every frame on the way, for a test that watches the home come back.
    void SettleHome(const std::function<void()>& watch, Where where = Where::current());
    /// Opens a ready clam as a player does, once its "Tap to open" shows: a touch anywhere opens it, the first pearl
    /// on offer is taken (a second pick too, when one is given), and its award is tapped away, until the home is back
    /// to free play.
    void OpenTheClam();
    /// Pulls a card up out of the collection's strip of decorations and drops the decoration it turns into on the slot.
    /// `heldShot` is taken while it is held, unless empty.
    void PullOntoSlot(const Ref<UIDecoButton>& stack, const Ref<AquariumPlacement>& slot,
                      const std::string& heldShot = "");
    /// A vacant slot of that size, clear of the screen's edges and of the strip.
    static Ref<AquariumPlacement> FreeSlotInView(AquariumPlacementType type);
    /// Of this machine, the game reaches only the ports of the test's own servers, named here; not the usual server's,
    /// where a server may be running beside the tests.
    void ReachServer(int port);
    /// Starts some other template in place of the game.
    void LaunchScene(const std::string& scene);
    /// As by closing the window. The profile is then read anew from disk, ready for another `Launch`.
    void Quit();
    /// Quits, lets time pass and starts again on the same profile.
    void Relaunch(TimeSpan away = {});
    /// Before a launch: plays on the profile in that folder from now on, and leaves it on the disk at the end.
    void UseProfile(const std::filesystem::path& folder);
    /// While the game is not running: lets `change` work on the profile's folder as files on the disk, as something
    /// outside the game might, and opens the profile again as the next launch finds it.
    void ChangeProfile(const std::function<void(const std::filesystem::path& profile)>& change);
    /// Quits and moves to a new, empty profile, as a second device signed in to the same games-service account: the
    /// account's saved games stay. Then `Launch`.
    void MoveToNewDevice();
    /// Signs in to the games service as a player would (if not signed in yet) and waits until the cloud save has
    /// synced.
    void SignInAndSync();
    /// Quits, and goes on as another player of this machine, on that player's own profile (empty the first time; the
    /// journey's first player is ""), after time has passed. The games service's folder is the same for all.
    void PlayAs(const std::string& player, TimeSpan away = {});
    /// As `Launch`, as the desktop starts the game for a link that the player opens: the link is its start URL.
    void LaunchWithLink(const std::string& link, const Preferences& prepared = {});
    const std::filesystem::path& ProfileFolder() const { return m_profile; }
    /// Between these two no frames run.
    void LeaveApp();
    void ReturnToApp(TimeSpan away = {});
    /// Moves the wall clock, forward or back, and runs a frame.
    void MoveCalendar(TimeSpan span);
    /// The device's language and region for the next launch, from a locale such as "de_AT". It starts as "en_US".
    void SetDeviceLocale(const std::string& locale);
    /// The window starts at 540 by 960. These work before a launch too.
    void Resize(int width, int height);
    void SetDisplay(const Screen::Display& display);
    /// From now on the game is shown in the process's own window, on the display that the machine gives it, as on a
    /// desktop: the window takes that size, and the game sees what the window reports of itself, its density too,
    /// rather than the imaginary device's 160 dpi. `Resize` then resizes the window as a player's hand does.
    void PlayInTheWindow(int width, int height);

    // Time. These hide `EngineTest`'s, which would starve the game's own cameras.

    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// Plays on as a slow machine does, in frames of `seconds` each.
    void SetFrameSeconds(double seconds) { m_frameSeconds = seconds; }
    void WaitUntil(const std::function<bool()>& condition, double seconds = PATIENCE, Where where = Where::current());
    /// As the one above, and a wait that runs out says what it waited for: "the home to settle".
    void WaitUntil(const std::string& what, const std::function<bool()>& condition, double seconds = PATIENCE,
                   Where where = Where::current());
    /// Plays frame by frame, calling `step` after each, until it answers that it is done; one that is not within
    /// `seconds` ends the test, saying what it waited for. Every loop of frames that waits for the game goes through
    /// this or a `WaitUntil`, so that none can hang.
    void PlayUntil(const std::string& what, const std::function<bool()>& step, double seconds = PATIENCE,
                   Where where = Where::current());
    /// Waits until the object is visible.
    Ref<SceneObject> WaitFor(const std::string& path, double seconds = PATIENCE, Where where = Where::current());
    void WaitUntilGone(const std::string& path, double seconds = PATIENCE, Where where = Where::current());
    /// For what runs on this machine's own time rather than the game's, such as a download: runs frames at the pace
    /// of real time until the condition holds, for at most that many real seconds.
    void AwaitRealTime(const std::function<bool()>& condition, double seconds = 20, Where where = Where::current());
    /// Called after every frame from now on, whichever step runs it, for a test that watches the game along the way.
    /// An empty function stops it.
    void EveryFrame(std::function<void()> watch) { m_everyFrame = std::move(watch); }

    // Looking. None of these runs a frame.

    /// The first visible match, or nothing.
    static Ref<SceneObject> Find(const std::string& path);
    /// Active, on the screen, and neither faded out nor shrunk to nothing. It may be covered.
    static bool IsVisible(const std::string& path) { return Find(path); }
    /// Visible, and a finger on it would reach it.
    static bool CanTap(const std::string& path);
    /// The text of the first label at or below a visible object; empty when there is none.
    static std::string TextOf(const std::string& path);
    /// The same words as a player reads them: without the unseen marks that let a long path break at its folders.
    static std::string WordsOf(const std::string& path);
    /// Every path that could be tapped in the interface now, one to a line.
    static std::string Tappable();
    /// A screen position from fractions of the screen, counted from the bottom left.
    static Vec2 At(float x, float y) { return Vec2(x, y) * Screen::Size(); }
    static Vec2 ScreenPointOf(Vec3 world);
    /// Where the middle of an object of the interface, given by its path, is on the screen, tappable or not.
    static Vec2 MiddleOf(const std::string& path);
    /// What a speech bubble, given by its path, stands over that a player must see or reach: the clam's eyes, a close
    /// or back button, or the window's edge that would cut its words; where the screen stays live around it, also any
    /// other button or words. Empty when it leaves them clear, or when it is not shown.
    static std::string WhatABubbleCovers(const std::string& bubble);
    /// A page of the collection that stands over the aquarium (the album, the achievements, the league), given by the
    /// path of what on it reaches lowest, comes down to the collection's tabs and back button, which stand at the foot
    /// of the screen with none of the band's empty backing under them.
    static void ExpectThePageReachesTheTabsAtTheFoot(const std::string& page);

    // Touching. Whatever takes a path or an object first waits until that can be reached and is about at rest.

    void Tap(const std::string& path, Where where = Where::current());
    void Tap(Ref<SceneObject> object, Where where = Where::current());
    void TapAt(Vec2 position);
    /// `to` need only be visible, and is looked for once the drag has begun.
    void Drag(const std::string& from, const std::string& to, Where where = Where::current());
    /// Comes to rest before it lets go, so that nothing is flung.
    void DragBy(const std::string& from, Vec2 pixels, Where where = Where::current());
    /// Lets go at full speed.
    void Swipe(Vec2 from, Vec2 to, double seconds = 0.2);
    Vec2 PointOf(const std::string& path, Where where = Where::current());
    void Press(Vec2 position);
    /// How many times the finger has come down through the steps above since the launch.
    int Presses() const { return m_presses; }
    void MoveTo(Vec2 position, double seconds = 0);
    void Release();

    void PressBack() { PressKey(Key::BACK); }
    void PressKey(Key key);
    /// Into the field that has the keyboard.
    void Type(const std::string& text, Where where = Where::current());

    // Pictures.

    /// Runs one frame, drawn, and saves it as build/shots/<name>.png.
    Bitmap Screenshot(const std::string& name);
    /// Runs one frame at the journey's pace (`SetFrameSeconds`), with everything drawn, and gives the screen: for a
    /// journey that looks at every frame of a slow machine's climb, where `Screenshot` would step a quick one's.
    Bitmap DrawFrame();
    /// Whether compute kernels and off-screen cameras run in every frame. They are slow, and off at first: switch
    /// them on a second or two before a screenshot that should show the water, or for a test of the water itself.
    void SimulateWater(bool simulate = true);

private:
    void StartPlatform();
    void Start(const std::string& scene);
    bool RunUntil(const std::function<bool()>& condition, double seconds);
    Vec2 Reach(const std::function<std::vector<Ref<SceneObject>>()>& candidates, const std::string& name, Where where);
    void Settle();
    [[noreturn]] void GiveUp(const std::string& reason, Where where);

    std::filesystem::path m_profile;
    /// The games service's accounts, outside every profile.
    std::filesystem::path m_gamesFolder;
    std::vector<std::filesystem::path> m_oldProfiles;
    std::string m_player;
    std::map<std::string, std::filesystem::path> m_playersProfiles;
    bool m_keepsProfile = false;  ///< A profile given by the test, which it removes itself.
    std::unique_ptr<Platform> m_platform;
    std::set<int> m_serverPorts;
    DeviceInfo m_device;
    std::unique_ptr<Application> m_application;
    std::string m_scene;
    Screen::Display m_display;
    Window* m_window = nullptr;  ///< Once the game plays in it.
    bool m_simulatesWater = false;
    bool m_homeLessonsLearned = true;
    Vec2 m_finger;
    int m_presses = 0;
    double m_frameSeconds = FRAME_SECONDS;
    std::function<void()> m_everyFrame;
};

/// A journey of a suite played once in each window shape it is instantiated with; the shape is the parameter.
///
///     INSTANTIATE_TEST_SUITE_P(Windows, AlbumPageJourney, testing::Values(Vec2Int(540, 960)), ShapeTestName);
template <class Suite>
class InEachShape : public Suite, public testing::WithParamInterface<Vec2Int> {
protected:
    Vec2Int Shape() const { return testing::WithParamInterface<Vec2Int>::GetParam(); }
    bool Upright() const { return Shape().x < Shape().y; }
    /// "540x960", as the screenshots of each shape are told apart.
    std::string ShapeName() const { return std::to_string(Shape().x) + "x" + std::to_string(Shape().y); }
    /// Opens a window of the parameter's shape, for the game to start in.
    void ResizeToShape() { this->Resize(Shape().x, Shape().y); }
    /// Opens the window and boots the game in it, as each of the suite's journeys begins.
    void BootInShape() {
        ResizeToShape();
        this->Boot();
    }
};

/// "W540x960": the name of a shape's journey.
inline std::string ShapeTestName(const testing::TestParamInfo<Vec2Int>& info) {
    return "W" + std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
}
