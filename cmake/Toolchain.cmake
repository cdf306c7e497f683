# Compiler settings and the helpers that every target is declared with.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "GCC before 13 miscompiles ordinary co_await expressions. Use clang++-19.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_CXX_FLAGS_DEBUG "-gline-tables-only")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Deprecations are off because libstdc++ 12 trips over its own inside std::stable_sort.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-deprecated-declarations
    -fwrapv -ffp-contract=off
    "$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
add_compile_definitions(GLM_FORCE_CTOR_INIT)
add_link_options(-fuse-ld=mold)

set(PELLUNA_SANITIZE "" CACHE STRING "Value of -fsanitize=, if any")
if(PELLUNA_SANITIZE)
    add_compile_options(-fsanitize=${PELLUNA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${PELLUNA_SANITIZE})
endif()

# Every .cpp file below the given folders of the project.
function(pelluna_sources result)
    list(TRANSFORM ARGN REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/\\1/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# pelluna_layer(name FOLDERS folder...): an object library of those folders of src, which sees them and the folders of
# the layers declared before it, and nothing else: its include root holds links to just those folders, so that an
# include from a layer above it does not compile. Object libraries, because types register themselves and an archive
# would drop them.
function(pelluna_layer name)
    cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
    set(seen ${PELLUNA_LAYER_FOLDERS} ${ARG_FOLDERS})
    set(root ${PROJECT_BINARY_DIR}/layers/${name})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS seen)
        if(NOT IS_SYMLINK ${root}/${folder})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    list(TRANSFORM ARG_FOLDERS PREPEND src/ OUTPUT_VARIABLE folders)
    pelluna_sources(layer_sources ${folders})
    add_library(${name} OBJECT ${layer_sources})
    target_include_directories(${name} PRIVATE ${root})
    target_link_libraries(${name} PUBLIC common)
    set(PELLUNA_LAYER_FOLDERS ${seen} PARENT_SCOPE)
endfunction()

# Precompiles the standard library, GLM, fmt and any further headers given.
function(pelluna_precompile target)
    set(headers algorithm array atomic bit chrono cmath coroutine cstdint cstring deque filesystem functional limits
        map memory mutex numeric optional ranges set span stdexcept string string_view unordered_map unordered_set
        utility variant vector glm/glm.hpp glm/gtc/quaternion.hpp fmt/format.h ${ARGN})
    list(TRANSFORM headers REPLACE "(.+)" "<\\1>")
    target_precompile_headers(${target} PRIVATE ${headers})

    # The precompiled file holds absolute paths. ccache goes by this checksum instead, so checkouts share objects.
    set(stem ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx)
    string(SHA256 checksum "${headers} ${CMAKE_CXX_COMPILER_VERSION}")
    file(CONFIGURE OUTPUT ${stem}.pch.sum CONTENT "${checksum}")
    set_source_files_properties(${stem}.cxx PROPERTIES COMPILE_DEFINITIONS "PCH_HOME=\"${PROJECT_BINARY_DIR}\"")
endfunction()

# pelluna_executable(name FOLDERS folder... LINK library... [PRECOMPILED_BY target])
function(pelluna_executable name)
    cmake_parse_arguments(ARG "" "PRECOMPILED_BY" "FOLDERS;LINK" ${ARGN})
    pelluna_sources(sources ${ARG_FOLDERS})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LINK})
    if(ARG_PRECOMPILED_BY)
        target_precompile_headers(${name} REUSE_FROM ${ARG_PRECOMPILED_BY})
    endif()
endfunction()
