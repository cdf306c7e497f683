#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Tells the content check how to look up the names of a `Fields::Named` domain, such as "cue" or "term".
class ContentDomain {
public:
    ContentDomain(std::string_view domain, bool (*exists)(const std::string& name));
};

/// A further rule of the content check, such as "every item has a picture". It logs an error for each breach.
class ContentRule {
public:
    explicit ContentRule(void (*check)());
};

namespace ContentCheck {

/// Loads all mounted content afresh, applies every rule, and gives the errors that this logged.
std::vector<std::string> Run();

/// Remembers, while a check runs, that the field `where` names `name`.
void NoteName(std::string_view domain, const std::string& name, std::string where);
bool IsRunning();

}  // namespace ContentCheck
