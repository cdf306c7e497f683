#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

/// The device's calendar. On the desktop it is an iCalendar file that any calendar program can import: each entry
/// added is appended to it, and the file stays valid after every addition.
class DeviceCalendar {
public:
    explicit DeviceCalendar(std::filesystem::path file) : m_file(std::move(file)) {}

    /// Times are Unix seconds. Gives the new entry's id. Throws std::runtime_error if the file cannot be written.
    std::string AddEvent(const std::string& title, int64_t beginSeconds, int64_t endSeconds, bool isAllDay,
                         const std::string& id);

    const std::filesystem::path& File() const { return m_file; }

private:
    std::filesystem::path m_file;
};
