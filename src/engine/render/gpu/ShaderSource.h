#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A shader file cut up at its `#pragma vertex`, `#pragma fragment` and `#pragma kernel` lines. Every piece starts with
/// a `#line`, so that the compiler's messages count lines as the file does.
struct ShaderSource {
    struct Section {
        std::string kind;
        std::string arguments;  ///< The rest of the pragma's line.
        std::string text;
    };

    static ShaderSource Parse(std::string_view file);

    std::string shared;  ///< What stands before the first section.
    std::vector<Section> sections;
};
