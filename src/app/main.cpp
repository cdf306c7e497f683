#include <clocale>
#include <cstdlib>

#include "app/CommandLine.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/render/Screen.h"
#include "engine/window/Rumble.h"
#include "engine/window/Window.h"
#include "framework/io/web/DeepLinkHelper.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "platform/device/DriverCache.h"
#include "platform/device/LinkInbox.h"
#include "ui/dialogs/StartFailureWords.h"

namespace {

void MountContent() {
    const std::filesystem::path folder = FolderContent::BesideExecutable("content");
    if (!Resources::Mount(std::make_shared<FolderContent>(folder))) {
        throw std::runtime_error(fmt::format("there is no baked content in {}", folder.string()));
    }
}

int CheckContent() {
    try {
        Window::EnsureOffscreenContext();
    } catch (const std::exception& error) {
        Log::Warning("Shaders are not checked: {}", error.what());
    }
    MountContent();
    const size_t errors = ContentCheck::Run(true).size();
    Engine::Shutdown();
    fmt::print("{}\n", errors ? fmt::format("Mistakes in the content: {}", errors) : "The content is sound.");
    return errors ? EXIT_FAILURE : EXIT_SUCCESS;
}

/// A link is handed to the game that already runs on the profile, as a phone hands it to the open app; when none runs,
/// the game starts with it. Without a link, a profile that a game already runs on is refused before a window opens.
/// Nothing when there is nothing more to do.
std::optional<int> HandOverLink(const CommandLine& options) {
    const std::filesystem::path profile =
        options.profile.empty() ? Platform::DefaultProfileFolder() : std::filesystem::path(options.profile);
    if (options.link.empty()) {
        // A second game on the same save would write over the first one's progress.
        if (LinkInbox::GameRunsOn(profile)) throw Platform::ProfileInUse(profile);
        return std::nullopt;
    }
    std::string why;
    switch (LinkInbox::HandOver(profile, options.link, why)) {
        case LinkInbox::Handover::HANDED:
            fmt::print("The link went to the game that is already open.\n");
            return EXIT_SUCCESS;
        case LinkInbox::Handover::FAILED:
            fmt::print(stderr, "Pelluna cannot hand the link to the game that is already open: {}\n", why);
            return EXIT_FAILURE;
        case LinkInbox::Handover::NO_GAME: break;
    }
    DeepLinkHelper::SetStartUrl(options.link);
    return std::nullopt;
}

/// The system's language and region, or English where the system cannot take up its own locale: the window that tells
/// a failure draws its words through that locale, and would show no more than plain ASCII of any other language.
DeviceInfo SystemLanguage() {
    const DeviceInfo detected = DeviceInfo::Detect();
    const std::string current = std::setlocale(LC_ALL, nullptr);
    const bool usable = std::setlocale(LC_ALL, "") != nullptr;
    std::setlocale(LC_ALL, current.c_str());
    return usable ? detected : DeviceInfo();
}

/// Tells the player in a window, in the system's language if the texts can still be read.
void ShowStartFailure(const std::string& why) {
    try {
        MountContent();
    } catch (const std::exception& error) {
        Log::Warning("The failure is told in English: {}", error.what());
    }
    const StartFailureWords words = StartFailureWords::For(why, SystemLanguage());
    Resources::UnmountAll();
    Window::ShowError(words.title, words.body);
}

int Play(const CommandLine& options) {
    if (const std::optional<int> handed = HandOverLink(options)) return *handed;
    Window window({.title = "Pelluna", .size = options.size});
    window.ReportDisplay();
    const Platform platform(
        {.profile = options.profile, .gamesFolder = options.gamesFolder, .gamesAccount = options.gamesAccount});
    Platform::Device().SetDensity(Screen::Dpi());
    // A game controller that can rumble buzzes for the game, while it is plugged in.
    Platform::Device().AttachVibrator(
        [](int milliseconds, int amplitude) {
            Rumble::Play(milliseconds, amplitude < 0 ? 0.7f : static_cast<float>(amplitude) / 255.0f);
        },
        [] { return Rumble::Available(); });
    MountContent();
    Audio::OpenDevice();
    Application(options.scene, Platform::Flush).Run(window);
    return Platform::Flush() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    if (const std::optional<int> exitCode = options.Parse(argc, argv)) return *exitCode;
    // Before anything starts the GL driver.
    DriverCache::KeepNoneOnAFullDisk();
    try {
        return options.checkContent ? CheckContent() : Play(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "Pelluna cannot run: {}\n", error.what());
        Engine::Shutdown();
        if (!options.checkContent) ShowStartFailure(error.what());
        return EXIT_FAILURE;
    }
}
