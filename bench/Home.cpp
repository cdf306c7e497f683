#include <unistd.h>
#include <filesystem>
#include <memory>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "bench/Figure.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "platform/Platform.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/PreferenceStore.h"

namespace {

/// The real game on a fresh profile, brought to normal play at home with the aquarium grown to its full width, a
/// decoration on every free slot and every species of fish swimming, and the view over the middle of it.
class FullHome {
public:
    FullHome() : m_profile(std::filesystem::temp_directory_path() / fmt::format("pelluna-bench-home-{}", getpid())) {
        std::filesystem::create_directories(m_profile);
        m_platform = std::make_unique<Platform>(PlatformConfig{.profile = m_profile, .isolated = true});
        // The game's server reaches nothing, so that a server running on this machine cannot change the frame.
        Platform::Http().KeepToPorts({});
        // A player who has been here before, so that the home opens without its first-time scene.
        Platform::Preferences().SetString("stats", R"({"m_keys": ["sessionsTotal"], "m_values": [4]})");
        Platform::Preferences().SetString("ONBOARDING", R"({"points": ["pressGo", "firstStartup"]})");
        // An adult who has answered the age gate before, so that no consent form holds up the splash.
        Platform::Preferences().SetString("consent", R"({"age":30})");
        Screen::SetResolution(540, 960);
        m_application = std::make_unique<Application>(Application::FIRST_SCENE, Platform::Flush);
        RunUntilPlayable();
        Fill();
        RunUntilPlayable();
        for (int i = 0; i < 120; ++i) Figure::Frame();
    }
    ~FullHome() {
        m_application.reset();
        m_platform.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_profile, ignored);
    }

private:
    static Ref<GameStateHome> Home() {
        return Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr;
    }

    static void RunUntilPlayable() {
        for (int i = 0; i < 60 * 120; ++i) {
            const Ref<GameStateHome> home = Home();
            if (home && Game::State()->CurrentStateID() == GameStateHome::ID &&
                home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition()) {
                return;
            }
            Figure::Frame();
        }
        const Ref<GameStateHome> home = Home();
        throw std::runtime_error(fmt::format("the home never became playable (in {}, home state {}{})",
                                             Game::State() ? Game::State()->CurrentStateID() : "no state",
                                             home ? home->GetCurrentHomeState() : std::string("none"),
                                             home && home->IsInTransition() ? ", in a transition" : ""));
    }

    static void Fill() {
        InventoryPelluna& inventory = *Game::Inventory();
        inventory.AwardItem("aquariumExpand", Game::Aquarium()->GetFinalExpansionLevel());
        for (const char* fish :
             {"koiBlue", "koiGold", "crabRed", "pufferSun", "jellyRose", "mantaTeal", "squidViolet"}) {
            inventory.AwardItem(fish);
        }
        Home()->ResetAquarium();
        const Ref<::Aquarium> tank = Game::Aquarium();
        for (const Ref<AquariumPlacement>& slot : tank->Placements()) {
            if (!slot->IsVacant() || slot->IsBlocked() || slot->IsLeaguePlacement()) continue;
            const bool large = slot->GetPlacementType() == AquariumPlacementType::LARGE;
            if (const Ref<AquariumDecorationBase> deco =
                    tank->AddDecoration(inventory.AwardItem(large ? "pipeArch" : "coralFan"))) {
                slot->PlaceDeco(deco, true);
            }
        }
        Home()->FishFormation()->InitPlaceholders(tank);
        Home()->FishFormation()->EnterFromMenu();
        Home()->SetCameraTarget({tank->GetBounds().Center().x, 0.5f}, false);
    }

    std::filesystem::path m_profile;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Application> m_application;
};

/// A frame at home over a full aquarium, finished on the GPU.
double MeasureHomeFrame() {
    FullHome home;
    return Figure::MedianMilliseconds([] {
        Figure::Frame();
        Figure::Present();
    });
}

/// The draw calls of one such frame.
double MeasureHomeDrawCalls() {
    FullHome home;
    Figure::Frame();
    const long long before = Graphics::DrawCalls();
    Figure::Frame();
    return static_cast<double>(Graphics::DrawCalls() - before);
}

const Figure s_frame("home_frame_ms", MeasureHomeFrame);
const Figure s_drawCalls("home_draw_calls", MeasureHomeDrawCalls);

}  // namespace
