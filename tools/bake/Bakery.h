#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "bake/Files.h"

using Json = nlohmann::json;

/// Reads JSON that may hold comments.
Json ParseJson(const std::string& text);

/// The baking of one content root into one output folder. Stages queue jobs; jobs run in parallel, put files into
/// the output and name resources in its manifest. A job that throws is reported under its source file, and the
/// others go on, so that one run shows every mistake.
class Bakery {
public:
    Bakery(fs::path source, fs::path output);

    const fs::path& Source() const { return m_source; }

    /// `origin` is the file, relative to the source, that a failure is blamed on.
    void Queue(const fs::path& origin, std::function<void()> job);

    /// Runs the queued jobs, and any that they queue.
    void RunJobs();

    /// Puts a file into the output, unless it is there already.
    void Put(const std::string& file, std::string_view bytes);

    /// Puts a file of a cache folder into the output. Returns its path there, which tells versions apart.
    std::string PutCached(const std::string& outputFolder, const fs::path& cachedFile);

    /// Names a resource in the manifest. Throws if the name is taken.
    void Add(const std::string& kind, const std::string& name, Json entry, const fs::path& origin);

    /// Writes the manifest and removes what is no longer baked, unless a job failed.
    bool Finish();

private:
    struct Job {
        fs::path origin;
        std::function<void()> run;
    };

    void Run(const Job& job);
    void Keep(const std::string& file);

    fs::path m_source;
    fs::path m_output;
    std::mutex m_mutex;  ///< Guards everything below.
    std::vector<Job> m_jobs;
    Json m_manifest = Json::object();
    std::map<std::pair<std::string, std::string>, fs::path> m_origins;  ///< By kind and name.
    std::set<std::string> m_files;
    bool m_failed = false;
};
