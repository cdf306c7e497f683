#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

/// The desktop's share sheet: what is shared is written to the "shared" folder of the profile (the text, and the
/// picture as a PNG), and that folder is shown to the player.
namespace ShareSheet {

struct Shared {
    std::filesystem::path text;
    std::optional<std::filesystem::path> picture;
};

/// Nothing when the folder cannot be written.
std::optional<Shared> Share(const std::string& subject, const std::string& title, const std::string& text,
                            std::span<const uint8_t> png = {}, const std::string& pictureName = "Image.png");
std::filesystem::path Folder();

}  // namespace ShareSheet
