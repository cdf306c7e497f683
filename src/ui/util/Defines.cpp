/*
 * Keeps one table from category to its defines, filled while constants initialise and read back as
 * a copy. An unknown category yields an empty list and is not added to the table.
 */
#include "ui/util/Defines.h"

#include <map>

namespace {

// Made on first use, because constants register themselves before main.
std::map<std::string, std::vector<std::string>>& Categories() {
    static std::map<std::string, std::vector<std::string>> categories;
    return categories;
}

}  // namespace

std::string Defines::EditorCategoryDefine(const std::string& category, const std::string& define) {
    Categories()[category].push_back(define);
    return define;
}

std::vector<std::string> Defines::GetEditorDefineList(const std::string& category) {
    const auto found = Categories().find(category);
    return found != Categories().end() ? found->second : std::vector<std::string>();
}
