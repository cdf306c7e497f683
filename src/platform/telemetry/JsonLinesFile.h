#pragma once

#include <filesystem>
#include <mutex>
#include <string>

class Json;

/// Appends one JSON document a line to a file of the profile. Any thread may write.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName) : m_fileName(std::move(fileName)) {}

    /// False, with nothing written, when the platform is not running or the file cannot be opened.
    bool Append(const Json& line);
    std::filesystem::path Path() const;

private:
    std::string m_fileName;
    std::mutex m_mutex;
};
