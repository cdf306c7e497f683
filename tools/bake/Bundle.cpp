/*
 * Adds the sorted files of a folder to a new zip, each with the same date, so that neither
 * directory order nor file times change the bytes.
 */
#include "bake/Bundle.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

void PackBundle(const fs::path& bakedRoot, const fs::path& zipFile) {
    constexpr time_t FIXED_DATE = 1'000'000'000;
    const auto require = [&](bool succeeded) {
        if (!succeeded) throw std::runtime_error("cannot write " + zipFile.string());
    };

    fs::create_directories(zipFile.parent_path());
    // Until the archive is closed, any throw discards it through this deleter.
    std::unique_ptr<zip_t, void (*)(zip_t*)> zip(zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr),
                                                 zip_discard);
    require(zip != nullptr);
    for (const fs::path& file : Files::Below(bakedRoot)) {
        zip_source_t* source = zip_source_file(zip.get(), (bakedRoot / file).c_str(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(zip.get(), file.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        require(index >= 0);
        zip_file_set_mtime(zip.get(), index, FIXED_DATE, 0);
    }
    // libzip reads the sources and writes the archive only here, so unreadable files surface now.
    require(zip_close(zip.get()) == 0);
    (void)zip.release();  // Closing has freed it.
}
