/*
 * Runs work on up to eight threads and hands completions back through a locked queue that the main
 * thread drains. A completion stays in a map under a ticket; the worker sees only the number, and
 * posts a small function that looks it up once the work has returned or thrown. Shutdown relies on
 * order: the workers end first, since their last tasks still post, and then the queue and the map
 * are emptied.
 */
#include "engine/core/Tasks.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace {

constexpr size_t MAX_WORKERS = 8;

void RunGuarded(const std::function<void()>& work, const char* where) {
    try {
        work();
    } catch (...) {
        Log::CurrentException(where);
    }
}

class WorkerPool {
public:
    ~WorkerPool() { Stop(); }

    void Add(std::function<void()> work) {
        const std::scoped_lock lock(m_mutex);
        m_queue.push_back(std::move(work));
        // Counts queued and running work together: a third unfinished task with two workers starts
        // a third thread, while one idle worker is enough for a single task.
        if (++m_unfinished > m_workers.size() && m_workers.size() < MAX_WORKERS) {
            m_workers.emplace_back([this] { Work(); });
        }
        m_changed.notify_all();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_unfinished == 0; });
    }

    void Stop() {
        {
            const std::scoped_lock lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        // The lock is released by now, because the workers need it to finish.
        for (std::thread& worker : m_workers) worker.join();
        m_workers.clear();
        m_stopping = false;
    }

private:
    void Work() {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Reached with an empty queue only when stopping, so work queued before Stop still
            // runs.
            if (m_queue.empty()) return;
            std::function<void()> work = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            work();
            // Destroys the captures outside the lock and before the task counts as finished, so
            // none outlive WaitUntilIdle.
            work = nullptr;
            lock.lock();
            --m_unfinished;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_workers;
    size_t m_unfinished = 0;
    bool m_stopping = false;
};

std::mutex s_postedMutex;
std::vector<std::function<void()>> s_posted;
/// Completions wait here by ticket, so that they never leave the main thread.
std::map<uint64_t, Action<>> s_completions;
uint64_t s_lastTicket = 0;
// Declared last and so destroyed first: its destructor joins the workers while the queue and mutex
// they post to still exist.
WorkerPool s_pool;

std::vector<std::function<void()>> TakePosted() {
    const std::scoped_lock lock(s_postedMutex);
    return std::exchange(s_posted, {});
}

}  // namespace

namespace Tasks {

void Run(std::function<void()> work, Action<> done) {
    const uint64_t ticket = ++s_lastTicket;
    if (done) s_completions.emplace(ticket, std::move(done));
    s_pool.Add([ticket, work = std::move(work)] {
        RunGuarded(work, "a worker task");
        Post([ticket] {
            // Taken out of the map before the call, so a completion may itself call Run. The
            // handle is empty when no `done` was given.
            if (const auto completion = s_completions.extract(ticket)) completion.mapped()();
        });
    });
}

void Post(std::function<void()> work) {
    const std::scoped_lock lock(s_postedMutex);
    s_posted.push_back(std::move(work));
}

void DrainMainQueue() {
    // The queue is swapped out first, so work that posts more neither deadlocks nor extends this
    // drain.
    for (const auto& work : TakePosted()) RunGuarded(work, "a task's completion");
}

void WaitUntilIdle() { s_pool.WaitUntilIdle(); }

void Shutdown() {
    s_pool.Stop();
    TakePosted();
    s_completions.clear();
}

}  // namespace Tasks
