/*
 * Loads and saves JSON text through a stream handler, passing it through the scrambler in both
 * directions when encoding is on. Saves convert the text first and then write and commit it; loads
 * read all bytes and then convert them back. The asynchronous calls give their lambdas copies of
 * what they need, so the work does not depend on this handler staying alive. Background saves join
 * the queue of their path in FileHandler.
 */
#include "framework/io/files/JsonFileHandler.h"

#include <iterator>

#include "foundation/extensions/ExtensionsObject.h"
#include "framework/diagnostics/Logging.h"
#include "framework/io/encoding/EncodingUtils.h"

namespace {

constexpr const char* NOT_A_STRING = "data passed was not a string";

std::string ReadAll(std::istream& stream) { return {std::istreambuf_iterator<char>(stream), {}}; }

// Gives nullopt only when decoding does; plain text is passed through unchanged. It takes the flag
// as a parameter so that the load completion can call it without the handler.
std::optional<std::string> FromStored(std::string stored, bool scrambled) {
    if (scrambled) return EncodingUtils::StringObfucator::Decode(stored);
    return stored;
}

// The old contents stay in place until Commit, so a throw from Append leaves the file untouched.
void WriteAll(Files::Writer& writer, std::string_view bytes) {
    writer.Append(bytes);
    writer.Commit();
}

void LogFailedSave(const std::string& filepath, std::string_view reason) {
    Logging::LogError("JsonFileHandler: Failed saving json to '{}'. {}", filepath, reason);
}

}  // namespace

std::unique_ptr<StreamHandler> JsonFileHandler::CreateStreamHandler() const {
    if (UseSharedContainer()) return std::make_unique<SharedContainerStreamHandler>();
    return std::make_unique<DefaultStreamHandler>();
}

std::string JsonFileHandler::ToStored(const std::string& text) const {
    if (!m_useEncoding) return text;
    const std::optional<std::string> scrambled = EncodingUtils::StringObfucator::Encode(text);
    // Throwing lets both saves treat this like their other failures, and nothing has been
    // committed by then.
    if (!scrambled) throw std::runtime_error("there is no scrambler key");
    return *scrambled;
}

FileData JsonFileHandler::LoadFile(const std::string& filepath) {
    try {
        // The stream handler and stream are temporaries that last until this initialisation ends,
        // which is enough because ReadAll copies the bytes. Text that cannot be decoded gives the
        // empty result without a log entry.
        if (auto text = FromStored(ReadAll(*CreateStreamHandler()->OpenReadStream(filepath)), m_useEncoding)) {
            return std::move(*text);
        }
    } catch (const std::exception& failure) {
        Logging::LogError("JsonFileHandler: Failed loading json file at '{}'. {}", filepath, failure.what());
    }
    return {};
}

void JsonFileHandler::LoadFileAsync(const std::string& filepath, OnLoaded onComplete) {
    // The file is opened on the calling thread, so a file that cannot be opened is reported before
    // this call returns. Only the reading goes to a worker, which shares ownership of the stream.
    std::shared_ptr<std::istream> stream;
    try {
        stream = CreateStreamHandler()->OpenReadStream(filepath);
    } catch (const std::exception& failure) {
        return onComplete({}, failure.what());
    }
    const auto stored = std::make_shared<std::string>();
    RunInBackground([stream, stored] { *stored = ReadAll(*stream); },
                    [filepath, stored, onComplete, scrambled = m_useEncoding](const std::string& error) {
                        if (!error.empty()) return onComplete({}, error);
                        // Decoding and the JSON check run in the completion, on the main thread.
                        // Moving out of the slot is fine since the worker has finished with it.
                        const std::optional<std::string> text = FromStored(std::move(*stored), scrambled);
                        if (!text || !ExtensionsObject::IsValidJson(*text)) return onComplete({}, "not valid json");
                        Logging::LogIfDebug("JsonFileHandler: Loaded json from {}", filepath);
                        onComplete(*text, "");
                    });
}

bool JsonFileHandler::SaveFile(const std::string& filepath, const FileData& data) {
    const std::string* text = std::get_if<std::string>(&data);
    // The null test must come first, as the second test dereferences the pointer.
    if (!text || !ExtensionsObject::IsValidJson(*text)) {
        Logging::LogError("JsonFileHandler: Failed to SaveFile json to '{}'. {}", filepath,
                          text ? "Passed string was not valid json" : NOT_A_STRING);
        return false;
    }
    try {
        WriteAll(*CreateStreamHandler()->OpenWriteStream(filepath), ToStored(*text));
        return true;
    } catch (const std::exception& failure) {
        LogFailedSave(filepath, failure.what());
        return false;
    }
}

void JsonFileHandler::SaveFileAsync(const std::string& filepath, const FileData& data, OnSaved onComplete) {
    std::string stored;
    try {
        const std::string* text = std::get_if<std::string>(&data);
        if (!text) throw std::invalid_argument(NOT_A_STRING);
        // Converted now, so the worker holds its own finished text and needs neither the caller's
        // data nor this handler.
        stored = ToStored(*text);
    } catch (const std::exception& failure) {
        LogFailedSave(filepath, failure.what());
        return onComplete(failure.what());
    }
    // The file is opened only when its turn comes, so that a burst of saves holds one descriptor, not one each.
    const std::shared_ptr<StreamHandler> streams = CreateStreamHandler();
    const auto write = [streams, filepath, stored = std::move(stored)] {
        // Declared outside the try block so that the catch can tell the two failures apart. A null
        // writer means opening failed, which is logged and rethrown as it is; otherwise writing
        // failed and the text gets a prefix.
        std::unique_ptr<Files::Writer> writer;
        try {
            writer = streams->OpenWriteStream(filepath);
            WriteAll(*writer, stored);
        } catch (const std::exception& failure) {
            if (writer) throw std::runtime_error(std::string("Failed to write to stream: ") + failure.what());
            LogFailedSave(filepath, failure.what());
            throw;
        }
    };
    QueueAndRunPendingSave(filepath, write, std::move(onComplete));
}
