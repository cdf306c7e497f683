#pragma once

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Scene.h"

/// A test with a fresh engine, the baked content, a manual clock and a fixed seed. It fails if an error or an exception
/// is logged that it did not expect.
class EngineTest : public testing::Test {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    EngineTest();
    ~EngineTest() override;

    /// Mounts the game's baked content and, over it, that of tests/content. The constructor has done so once.
    static void MountContent();
    static void AddTemplate(const std::string& name, const std::string& json);
    static void AddData(const std::string& name, const std::string& json);
    /// Instantiates a template written in place.
    static Ref<SceneObject> Spawn(const std::string& json);

    /// These draw nothing.
    static void RunFrames(int count = 1);
    static void RunSeconds(double seconds);

    /// Whether an error containing `text` has been logged. Those that do are thereby expected.
    [[nodiscard]] bool TookError(const std::string& text);
    /// Whether a message of any level containing `text` has been logged.
    bool Logged(const std::string& text);
    /// How many messages of any level containing `text` have been logged.
    int TimesLogged(const std::string& text);

    /// An owner for callbacks that capture the test's locals.
    Tracked m_scope;

private:
    std::mutex m_logMutex;
    std::vector<std::string> m_messages, m_errors;
    Log::Sink m_sink;
};
