/*
 * Loads the mounted content with a log sink in place and gives back the distinct errors logged
 * meanwhile. During the loading, content readers pass the names they meet to NoteName, which
 * gathers them in s_uses; Run then looks them up in the registered domains and runs the registered
 * rules. s_uses has a value just while content loads, and that is also what IsRunning reports.
 */
#include "engine/assets/ContentCheck.h"

#include <algorithm>
#include <map>

#include "engine/assets/Resources.h"

namespace {

struct NamedUse {
    std::string domain, name, where;
};

std::map<std::string, bool (*)(const std::string&), std::less<>>& Domains() {
    static std::map<std::string, bool (*)(const std::string&), std::less<>> domains;
    return domains;
}

struct Rule {
    void (*check)();
    ContentRule::Scope scope;
};

std::vector<Rule>& Rules() {
    static std::vector<Rule> rules;
    return rules;
}

std::optional<std::vector<NamedUse>> s_uses;

}  // namespace

ContentDomain::ContentDomain(std::string_view domain, bool (*exists)(const std::string&)) {
    Domains().emplace(domain, exists);
}

ContentRule::ContentRule(void (*check)(), Scope scope) { Rules().push_back({check, scope}); }

namespace ContentCheck {

std::vector<std::string> Run(bool wholeGame) {
    std::vector<std::string> problems;
    const Log::Sink sink([&](LogLevel level, std::string_view message) {
        if (level >= LogLevel::ERROR && std::ranges::count(problems, message) == 0) problems.emplace_back(message);
    });

    s_uses.emplace();
    // What is still loaded from before would not be read again, and so would note no names.
    Resources::UnloadChangeable();
    Resources::LoadEverything();
    // Ends the noting before the lookups, so names noted from here on are dropped.
    const std::vector<NamedUse> uses = std::exchange(s_uses, std::nullopt).value_or(std::vector<NamedUse>{});
    for (const NamedUse& use : uses) {
        const auto domain = Domains().find(use.domain);
        if (domain == Domains().end() || !domain->second(use.name)) {
            Log::Error("{} names the missing {} \"{}\"", use.where, use.domain, use.name);
        }
    }
    for (const Rule& rule : Rules()) {
        if (rule.scope == ContentRule::Scope::WHOLE_GAME && !wholeGame) continue;
        // A rule that throws does not keep the ones after it from running.
        try {
            rule.check();
        } catch (...) {
            Log::CurrentException("a content rule");
        }
    }
    return problems;
}

void NoteName(std::string_view domain, const std::string& name, std::string where) {
    if (s_uses) s_uses->push_back({std::string(domain), name, std::move(where)});
}

bool IsRunning() { return s_uses.has_value(); }

}  // namespace ContentCheck
