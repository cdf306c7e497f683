/*
 * Sets up the engine's shared state for one test and puts it back afterwards, while a log sink
 * gathers what is logged in between. Errors go into two lists: the one of all messages, which the
 * log queries search, and the one of unexpected errors, which must be empty at the end.
 */
#include "support/EngineTest.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Random.h"

namespace {

void AddContent(const std::string& kind, const std::string& name, const std::string& json) {
    const auto content = std::make_shared<MemoryContent>();
    content->Add(kind, name, json);
    Resources::Mount(content);
}

// The predicate holds a reference, so it must not outlive `text`. An empty text matches every
// message.
auto Containing(const std::string& text) {
    return [&text](const std::string& message) { return message.find(text) != std::string::npos; };
}

}  // namespace

EngineTest::EngineTest()
    : m_sink([this](LogLevel level, std::string_view message) {
          const std::scoped_lock lock(m_logMutex);
          m_messages.emplace_back(message);
          if (level >= LogLevel::ERROR) m_errors.emplace_back(message);
      }) {
    // TEST_SEED=7 ./test RunJourney replays the tests on other draws, to check that they hold on more than one.
    const char* seed = std::getenv("TEST_SEED");
    Random::Seed(seed ? std::atoi(seed) : 1);
    WallClock::SetManual(DateTime::From(2026, 3, 4, 12));
    MountContent();
}

EngineTest::~EngineTest() {
    // Shut down while the sink still listens, so that errors logged on the way out fail the test
    // too.
    Engine::Shutdown();
    WallClock::UseSystem();
    EXPECT_THAT(m_errors, testing::IsEmpty()) << "These errors were not expected.";
}

void EngineTest::MountContent() {
    for (const char* folder : {"content", "test-content"}) {
        Resources::Mount(std::make_shared<FolderContent>(FolderContent::BesideExecutable(folder)));
    }
}

void EngineTest::AddTemplate(const std::string& name, const std::string& json) { AddContent("template", name, json); }
void EngineTest::AddData(const std::string& name, const std::string& json) { AddContent("data", name, json); }

Ref<SceneObject> EngineTest::Spawn(const std::string& json) {
    // Every call mounts the same name again, so the lookup below relies on the latest mount hiding
    // earlier ones.
    AddTemplate("spawned", json);
    return Instantiate(Resources::Require<SceneObject>("spawned"));
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Engine::Frame(FRAME_SECONDS, false);
}

// Time is rounded to whole frames: 0.5 s runs 30, and 0.005 s, a third of a frame, runs none.
void EngineTest::RunSeconds(double seconds) { RunFrames(Math::RoundToInt(seconds / FRAME_SECONDS)); }

bool EngineTest::TookError(const std::string& text) {
    const std::scoped_lock lock(m_logMutex);
    // Only the list of unexpected errors shrinks; `Logged` and `TimesLogged` still find the
    // message.
    return std::erase_if(m_errors, Containing(text)) > 0;
}

bool EngineTest::Logged(const std::string& text) {
    const std::scoped_lock lock(m_logMutex);
    return std::ranges::any_of(m_messages, Containing(text));
}

int EngineTest::TimesLogged(const std::string& text) {
    const std::scoped_lock lock(m_logMutex);
    return static_cast<int>(std::ranges::count_if(m_messages, Containing(text)));
}
