/*
 * Collects jobs, runs them in parallel rounds and tracks which files and names they produce. Jobs
 * call Put, PutCached and Add from many threads, so these take the mutex briefly and never hold it
 * while reading or writing files. Finish belongs after RunJobs, when the set of kept files is
 * complete.
 */
#include "bake/Bakery.h"

#include <fmt/format.h>

#include <atomic>
#include <thread>

Json ParseJson(const std::string& text) { return Json::parse(text, nullptr, true, /*ignore_comments=*/true); }

Bakery::Bakery(fs::path source, fs::path output) : m_source(std::move(source)), m_output(std::move(output)) {}

void Bakery::Queue(const fs::path& origin, std::function<void()> job) {
    const std::scoped_lock lock(m_mutex);
    m_jobs.push_back({origin, std::move(job)});
}

void Bakery::RunJobs() {
    while (!m_jobs.empty()) {
        // Jobs queued during this round land in the emptied member and run in the next one.
        const std::vector<Job> jobs = std::exchange(m_jobs, {});
        std::atomic<size_t> next = 0;
        // Declared last, so the threads are joined before the counter and the jobs they refer to
        // are destroyed.
        std::vector<std::jthread> workers;
        // hardware_concurrency may return 0.
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
            workers.emplace_back([&] {
                for (size_t index = next++; index < jobs.size(); index = next++) Run(jobs[index]);
            });
        }
    }
}

void Bakery::Run(const Job& job) {
    // Jobs must throw types derived from std::exception; anything else leaving a thread calls
    // std::terminate.
    try {
        job.run();
    } catch (const std::exception& failure) {
        const std::scoped_lock lock(m_mutex);
        m_failed = true;
        fmt::print(stderr, "{}: error: {}\n", (m_source / job.origin).string(), failure.what());
    }
}

void Bakery::Keep(const std::string& file) {
    const std::scoped_lock lock(m_mutex);
    m_files.insert(file);
}

void Bakery::Put(const std::string& file, std::string_view bytes) {
    // Keep locks the mutex itself, and std::mutex is not recursive, so Put must not hold it here.
    Keep(file);
    const fs::path target = m_output / file;
    if (!fs::exists(target) || Files::Read(target) != bytes) Files::Write(target, bytes);
}

std::string Bakery::PutCached(const std::string& outputFolder, const fs::path& cachedFile) {
    const std::string version = cachedFile.parent_path().filename().string().substr(0, 8);
    const std::string file =
        fmt::format("{}/{}.{}{}", outputFolder, cachedFile.stem().string(), version, cachedFile.extension().string());
    Keep(file);
    const fs::path target = m_output / file;
    // The name carries eight digits of the cache folder's hash, as in "page.1a2b3c4d.png", so an
    // existing file needs no comparison.
    if (!fs::exists(target)) Files::Write(target, Files::Read(cachedFile));
    return file;
}

void Bakery::Add(const std::string& kind, const std::string& name, Json entry, const fs::path& origin) {
    const std::scoped_lock lock(m_mutex);
    const auto [known, isNew] = m_origins.try_emplace({kind, name}, origin);
    // With data/a/x.json and data/b/x.json, the message names the first and Run prefixes the
    // second.
    if (!isNew) {
        throw std::runtime_error(fmt::format("the {} \"{}\" is also made by {}", kind, name, known->second.string()));
    }
    m_manifest[kind][name] = std::move(entry);
}

bool Bakery::Finish() {
    // After a failure the previous manifest and files stay as they were.
    if (m_failed) return false;
    Put("manifest.json", m_manifest.dump());
    for (const fs::path& file : Files::Below(m_output)) {
        if (!m_files.contains(file.string())) fs::remove(m_output / file);
    }
    return true;
}
