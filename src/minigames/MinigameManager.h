#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"

class ICameraTrackable;
class Minigame;

/// Runs the minigames of the aquarium's decorations, one at a time, and keeps their best scores as persistent
/// statistics named by each game's id. It lives on the game's root object.
///
/// A game is current from the tap that begins it until 0.6 s after it has ended; a tap on another game's decoration
/// meanwhile is ignored. The home follows `OnBegin` and `OnEnd` with its MINIGAME and NORMAL sub-states.
class MinigameManager : public Component {
public:
    static constexpr float BEGIN_DELAY = 0.4f;  ///< Game seconds from the tap to the game's own start.
    static constexpr float END_DELAY = 0.6f;    ///< Game seconds from the close to `OnEnd`.

    void Init() {}

    void Begin(Minigame& minigame);
    /// Keeps the score, submits it, saves, and 0.6 s later gives the home back. Only the first close of a game counts.
    void End();

    /// The persistent statistic of that id, truncated; 0 when there is none.
    static int GetBestScore(const std::string& minigameId);
    static int GetBestScore(const Minigame& minigame);
    bool IsMinigameRunning() const { return static_cast<bool>(m_currentGame); }
    Ref<Minigame> CurrentGame() const { return m_currentGame; }
    /// The current game as a camera target, when it is one.
    ICameraTrackable* CurrentTrackable() const;

    Event<Minigame&> OnBegin;
    Event<Minigame&> OnEnd;

private:
    void BeginCurrent();
    void FinishCurrent();

    Ref<Minigame> m_currentGame;
    ICameraTrackable* m_currentTrackable = nullptr;
    bool m_closing = false;
};
