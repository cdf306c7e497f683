#pragma once

#include <string>

class Fields;
class Json;

/// Names an option for a toggle or slider, with its range and the UIOptionHandler that reads and writes it. Two are
/// equal when their ids are. Content may write just the id, for the default handler and the range 0 to 1.
struct OptionDefine {
    static constexpr const char* DEFAULT_HANDLER = "PlayerOptions::PlayerOptionsUIHandler";

    OptionDefine() = default;
    OptionDefine(std::string id) : m_id(std::move(id)) {}
    /// An empty `handlerClass` means the default. Throws std::invalid_argument if it names no registered handler.
    static OptionDefine Create(std::string id, const std::string& handlerClass, int min, int max);
    static OptionDefine Create(std::string id, int min, int max) { return Create(std::move(id), "", min, max); }

    void Describe(Fields& fields);
    bool ReadShorthand(const Json& json);

    const std::string& HandlerClass() const { return m_handlerClass; }
    int MinValue() const { return m_min; }
    int MaxValue() const { return m_max; }
    bool IsNullOrEmpty() const { return m_id.empty(); }
    /// Where a value lies in the range, within 0..1.
    float GetAsProgress(int value) const;

    operator const std::string&() const { return m_id; }
    bool operator==(const OptionDefine& other) const { return m_id == other.m_id; }

    std::string m_id;
    std::string m_handlerClass = DEFAULT_HANDLER;
    int m_min = 0;
    int m_max = 1;
};

namespace CommonOptionDefines {
inline const OptionDefine SFX("sfx");
inline const OptionDefine MUSIC("music");
}  // namespace CommonOptionDefines
