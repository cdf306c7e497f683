#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

class Image;
struct MissionInstance;
class SceneObject;
class UIHome;

/// The slot-machine roll of both mission-change panels: the panel's icon runs through every kind of mission, slowing
/// from 0.08 s to 0.25 s an icon, and lands with a sparkle on the new mission; the selected fish then wears it, the home
/// screen ends the swap and shows it, and `hide` is called 1.5 s later. It stops early when `panel` goes.
namespace MissionSwapRoll {

/// Gives the selected fish another mission and starts its roll on the game root. Without a new mission the swap just
/// ends, and `hide` is called 1.5 s later; the handle is then empty.
SequenceHandle Start(Ref<SceneObject> panel, Ref<Image> icon, Ref<UIHome> home, Action<> hide);

Sequence Play(Ref<SceneObject> panel, Ref<Image> icon, Ref<UIHome> home, std::shared_ptr<MissionInstance> mission,
              Action<> hide);

}  // namespace MissionSwapRoll
