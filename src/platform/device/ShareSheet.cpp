#include "platform/device/ShareSheet.h"

#include <fstream>

#include "engine/core/DateTime.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"

namespace ShareSheet {

std::filesystem::path Folder() { return Platform::ProfileFolder() / "shared"; }

std::optional<Shared> Share(const std::string& subject, const std::string& title, const std::string& text,
                            std::span<const uint8_t> png, const std::string& pictureName) {
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    if (error) return std::nullopt;
    // One name per moment, so that nothing shared earlier is overwritten.
    const std::string stamp = WallClock::LocalNow().ToString("%Y%m%d-%H%M%S");
    int index = 0;
    std::filesystem::path base;
    do {
        base = Folder() / (stamp + (index ? "-" + std::to_string(index) : ""));
        ++index;
    } while (std::filesystem::exists(base.string() + ".txt"));
    Shared shared{base.string() + ".txt", std::nullopt};
    {
        // The sheet's title heads the file, then the subject and the text. A gift's title and subject are the same
        // line, and the friend reads it once.
        std::ofstream out(shared.text);
        if (!title.empty()) out << title << "\n";
        if (!subject.empty() && subject != title) out << subject << "\n";
        out << text << "\n";
        if (!out) return std::nullopt;
    }
    if (!png.empty()) {
        shared.picture = base.string() + "-" + pictureName;
        std::ofstream out(*shared.picture, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!out) return std::nullopt;
    }
    // Where the folder cannot be shown, the player is told the file to hand on: the picture, or else the text.
    Platform::Links().OpenFolder(Folder(), shared.picture.value_or(shared.text));
    return shared;
}

}  // namespace ShareSheet
