/*
 * Converts between PNG files and textures, with straight colours on disk and premultiplied ones in
 * memory. Loads read the bytes, decode them and premultiply; saves read the pixels back, undo that
 * and encode. Only file access is moved to a worker, while texture work stays on the calling or
 * main thread. Asynchronous loads and saves of a path line up behind its pending saves, and a
 * synchronous save is refused while one is pending.
 */
#include "framework/io/files/Texture2DFileHandler.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "framework/diagnostics/Logging.h"
#include "platform/storage/Files.h"

namespace {

/// Textures hold premultiplied colours and PNG files do not; without this, soft edges would darken with every save.
void Unpremultiply(Bitmap& bitmap) {
    const std::span<uint8_t> bytes = bitmap.Bytes();
    for (size_t pixel = 0; pixel < bytes.size(); pixel += 4) {
        const int alpha = bytes[pixel + 3];
        // Zero would divide by zero below, and 255 would leave the colours unchanged.
        if (alpha == 0 || alpha == 255) continue;
        for (uint8_t& channel : bytes.subspan(pixel, 3)) {
            // Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. A channel larger than its alpha would pass 255, as 200 at alpha 100 gives
            // 510, hence the cap.
            channel = static_cast<uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
        }
    }
}

void LogFailedLoad(const std::string& filepath, std::string_view reason) {
    Logging::LogError("Texture2DFileHandler: Failed loading Texture2D at '{}'. {}", filepath, reason);
}

void LogFailedSave(const std::string& filepath, std::string_view reason) {
    Logging::LogError("Texture2DFileHandler: Failed saving Texture2D to '{}'. {}", filepath, reason);
}

}  // namespace

std::shared_ptr<Texture> Texture2DFileHandler::GetTextureFromData(std::string_view bytes) {
    std::optional<Bitmap> bitmap = Bitmap::DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    // Bytes that are not a readable PNG still count as a successful load, with a blank-sized
    // texture in place of an error.
    if (!bitmap) return std::make_shared<Texture>(PLACEHOLDER_SIDE, PLACEHOLDER_SIDE);
    bitmap->Premultiply();
    return std::make_shared<Texture>(*bitmap);
}

// Turns each std::exception into nullopt plus its text in error, so callers can log or report it
// without a try block of their own. A null texture pointer is refused like data of another type.
std::optional<std::string> Texture2DFileHandler::GetBytes(const FileData& data, std::string& error) {
    try {
        const auto* texture = std::get_if<std::shared_ptr<Texture>>(&data);
        if (!texture || !*texture) throw std::invalid_argument("data supplied was not a Texture2D");
        Bitmap bitmap = (*texture)->ReadPixels();
        Unpremultiply(bitmap);
        const std::vector<uint8_t> png = bitmap.EncodePng();
        if (png.empty()) throw std::runtime_error("the texture could not be encoded");
        error.clear();
        return std::string(png.begin(), png.end());
    } catch (const std::exception& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

FileData Texture2DFileHandler::LoadFile(const std::string& filepath) {
    try {
        // A file that does not exist gives the empty result without a log entry.
        if (Files::Exists(filepath)) return GetTextureFromData(Files::Read(filepath));
    } catch (const std::exception& failure) {
        LogFailedLoad(filepath, failure.what());
    }
    return {};
}

void Texture2DFileHandler::LoadFileAsync(const std::string& filepath, OnLoaded onComplete) {
    // The optional tells a file that does not exist, which leaves it unset, from an empty file,
    // which sets it to an empty string.
    const auto bytes = std::make_shared<std::optional<std::string>>();
    const auto read = [filepath, bytes] {
        if (Files::Exists(filepath)) *bytes = Files::Read(filepath);
    };
    // Waiting for earlier saves makes the load see what they wrote rather than the older file.
    RunAfterPendingSaves(filepath, read, [filepath, bytes, onComplete](const std::string& error) {
        // Covers two cases: with no file the error is empty too, while a failed read left the slot
        // unset and has its reason in error.
        if (!*bytes) return onComplete({}, error);
        FileData texture;
        // The worker's guard does not cover this completion, so exceptions from creating the
        // texture must be caught here to reach the callback.
        try {
            texture = GetTextureFromData(**bytes);
        } catch (const std::exception& failure) {
            LogFailedLoad(filepath, failure.what());
            return onComplete({}, failure.what());
        }
        Logging::LogIfDebug("Loaded Texture2DFileHandler from {}", filepath);
        onComplete(texture, "");
    });
}

bool Texture2DFileHandler::SaveFile(const std::string& filepath, const FileData& data) {
    // Writing now would break the order of saves, as an older queued one could land afterwards and
    // replace this one.
    if (!CheckPendingSaves(filepath)) {
        Logging::LogError(
            "Texture2DFileHandler: An SaveFileAsync instance is already running for file '{}'. Unable to save "
            "syncrounously while this is active, try again when this is complete, or use SaveFileAsync to continue the "
            "save actione when it's complete",
            filepath);
        return false;
    }
    std::string error;
    try {
        if (const std::optional<std::string> png = GetBytes(data, error)) {
            Files::Write(filepath, *png);
            Logging::LogIfDebug("Saved Texture2DFileHandler to {}", filepath);
            return true;
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    LogFailedSave(filepath, error);
    return false;
}

void Texture2DFileHandler::SaveFileAsync(const std::string& filepath, const FileData& data, OnSaved onComplete) {
    std::string error;
    // Encoded before queueing, so the file gets the pixels as they are at this call even if the
    // texture changes before its turn comes.
    std::optional<std::string> png = GetBytes(data, error);
    if (!png) {
        LogFailedSave(filepath, error);
        return onComplete(error);
    }
    QueueAndRunPendingSave(filepath, [filepath, png = std::move(*png)] { Files::Write(filepath, png); }, onComplete);
}
