/*
 * A stored privacy choice, where UNKNOWN means not yet answered.
 */
#pragma once

enum class ConsentStateType { UNKNOWN = 0, YES = 1, NO = 2 };
