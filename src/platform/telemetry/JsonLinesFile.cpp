/*
 * Opens the profile's file anew for each line, under a lock.
 */
#include "platform/telemetry/JsonLinesFile.h"

#include <fstream>

#include "engine/core/Json.h"
#include "platform/Platform.h"

std::filesystem::path JsonLinesFile::Path() const { return Platform::ProfileFolder() / m_fileName; }

bool JsonLinesFile::Append(const Json& line) {
    if (!Platform::IsRunning()) return false;
    const std::lock_guard lock(m_mutex);
    // Declared after the lock, the stream closes before the mutex is released, so lines do not
    // mix.
    std::ofstream out(Path(), std::ios::app);
    if (!out) return false;
    out << line.Dump() << '\n';
    return static_cast<bool>(out);
}
