// Action states 18 (the running touch of a low ball met close in front) and
// 69 (the support run beside or behind a side-mate).
#pragma once

enum : unsigned {
    TAI_S18_ENTRY = 0,
    TAI_S18_TOUCH = 1,
    TAI_S18_TURN_AWAY = 4,
    TAI_S18_SPIN = 5,
};
enum : unsigned {
    TAI_S69_RUN = 1,
    TAI_S69_CONTROL = 2,
};

void taiState18(int person);
void taiState69(int person);
