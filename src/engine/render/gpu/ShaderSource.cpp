/*
 * Splits a shader file in one pass over its lines. Text goes to the shared part until the first
 * section opens, and then to the section opened last.
 */
#include "engine/render/gpu/ShaderSource.h"

#include <fmt/format.h>

#include <sstream>

ShaderSource ShaderSource::Parse(std::string_view file) {
    ShaderSource source{.shared = "#line 1\n"};
    std::istringstream lines{std::string(file)};
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string directive, kind, arguments;
        words >> directive >> kind;
        if (directive == "#pragma" && (kind == "vertex" || kind == "fragment" || kind == "kernel")) {
            std::getline(words, arguments);
            source.sections.push_back({kind, arguments, fmt::format("#line {}\n", number + 1)});
        } else {
            (source.sections.empty() ? source.shared : source.sections.back().text) += line + '\n';
        }
    }
    return source;
}
