#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Tells the content check how to look up the names of a `Fields::Named` domain, such as "cue" or "term".
class ContentDomain {
public:
    ContentDomain(std::string_view domain, bool (*exists)(const std::string& name));
};

/// A further rule of the content check, such as "every item has a picture". It logs an error for each breach. A rule
/// about the whole game, which only holds of its own content and code, applies only when the game's content is checked
/// as it ships, not to the content and types that a test adds.
class ContentRule {
public:
    enum class Scope { ANY, WHOLE_GAME };
    explicit ContentRule(void (*check)(), Scope scope = Scope::ANY);
};

namespace ContentCheck {

/// Loads all mounted content afresh, applies every rule, and gives the errors that this logged. `wholeGame` says that
/// the mounted content is the game's as it ships.
std::vector<std::string> Run(bool wholeGame = false);

/// Remembers, while a check runs, that the field `where` names `name`.
void NoteName(std::string_view domain, const std::string& name, std::string where);
bool IsRunning();

}  // namespace ContentCheck
