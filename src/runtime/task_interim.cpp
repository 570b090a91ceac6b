// Least body until the task system is built.
#include "runtime/task.h"

uint8_t sysPauseFlag;
