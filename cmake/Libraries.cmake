# The Debian libraries that the layers stand on. Their packages are listed in packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# What every layer links. A layer's include root is its own (pelluna_layer); the programs and tests that stand over
# all of them include from src as a whole, through `sources`.
add_library(common INTERFACE)
target_link_libraries(common INTERFACE fmt Threads::Threads)
add_library(sources INTERFACE)
target_include_directories(sources INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(sources INTERFACE common)

pkg_check_modules(ENGINE REQUIRED IMPORTED_TARGET
    sdl2 epoxy freetype2 harfbuzz libutf8proc libpng vorbisfile theoradec)
add_library(engine_libraries INTERFACE)
target_link_libraries(engine_libraries INTERFACE PkgConfig::ENGINE box2d)

pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET sqlite3 libcurl zlib libcrypto libzip)
add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE $<LINK_ONLY:PkgConfig::PLATFORM>)
