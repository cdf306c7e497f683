#pragma once

#include <functional>

#include "engine/core/Delegate.h"

/// Worker threads, and the queue that brings results back to the main thread. Work must not touch the scene or make,
/// copy or follow a `Ref`, `Delegate` or `Tracked`: it gets what it needs by value.
namespace Tasks {

/// Runs `work` on a worker, and then `done` on the main thread if its owner still lives. Main thread only.
void Run(std::function<void()> work, Action<> done = {});
/// Runs `work` on the main thread at the start of the next frame. Any thread may call it.
void Post(std::function<void()> work);

/// Runs what has been posted so far.
void DrainMainQueue();
/// Blocks until the workers have nothing left to do.
void WaitUntilIdle();
/// Finishes all work, drops the results and ends the workers. They start again when next needed.
void Shutdown();

}  // namespace Tasks
