#pragma once

/// Which button closed a dialog. One that could not be made counts as cancelled.
enum class DialogResult { OK, NO, OTHER, CANCEL };

/// Which of a dialog's texts are terms. The others are shown as they are.
enum class LocaliseFlags { NONE = 0, TITLE = 1, MESSAGE = 2, BUTTONS = 4, ALL = 7 };

constexpr LocaliseFlags operator|(LocaliseFlags a, LocaliseFlags b) {
    return static_cast<LocaliseFlags>(static_cast<int>(a) | static_cast<int>(b));
}

enum class DialogStateChange { DIALOGS_UP, DIALOGS_CLEARED };
