// Per pitch side: when set, the automatic switching keeps a close current person.
#pragma once
#include <cstdint>

extern uint8_t SideKeepFlag[2];
