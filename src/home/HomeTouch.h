#pragma once

/// Whether the player is touching the home itself, for the scenes that wait for a touch anywhere (a ready clam, the
/// hermit with its news). A press that begins while a dialog is up is the dialog's until it lets go, so that the
/// finger that answers the dialog does not also open what waits behind it. Ask once a frame.
class HomeTouch {
public:
    bool operator()();

private:
    bool m_dialogsPress = false;
};
