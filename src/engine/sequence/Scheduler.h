#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/sequence/Sequence.h"

class Component;

/// When in the frame a sequence gets its turn. REAL_TIME is UPDATE with `Seconds` counted in unscaled time.
enum class Segment { UPDATE, LATE, FIXED, REAL_TIME };

/// Runs sequences that belong to no scene object, in the order they were started.
namespace Scheduler {

SequenceHandle Run(Sequence sequence, Segment segment = Segment::UPDATE, std::string tag = "");
SequenceHandle CallDelayed(float seconds, Action<> action, Segment segment = Segment::UPDATE);

/// Stops every sequence started with `Run`; those that run on objects go on.
void StopAll();

// For the scene and the frame loop.
SequenceHandle RunOn(Component* component, Sequence sequence);
void StopAllOn(const Component* component);
void Tick(Segment segment);
void TickWaiting(SequenceWait::Kind kind);
void Reset();

}  // namespace Scheduler
