#pragma once

/// How much is being started afresh. A shutdown runs the hooks of both scopes.
enum class ResetScope {
    RESTART,   ///< The game restarts inside the running program.
    SHUTDOWN,  ///< The program ends; a test may launch it again in the same process.
};

/// Puts statics back as they were at launch. Hooks run after the scene has been destroyed. Declare one beside them:
///
///     const ResetHook s_reset([] { s_instance = nullptr; });
class ResetHook {
public:
    explicit ResetHook(void (*reset)(), ResetScope scope = ResetScope::RESTART);

    static void RunAll(ResetScope scope);
};
