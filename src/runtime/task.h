// Task system: small records with an init, a main and an exit routine, a
// private work area and an argument, linked into a task list and stepped
// once per frame.
#pragma once
#include <cstdint>

#include "runtime/list.h"

// While set, the idle step skips the mode dispatch (the game is paused).
extern uint8_t sysPauseFlag;

struct TaskRecord;
using TaskInitFn = int32_t (*)(void* work, uint32_t arg, TaskRecord* task);
using TaskFn = int32_t (*)(void* work);

enum : int16_t { TASK_INIT = 0, TASK_MAIN = 1, TASK_EXIT = 2, TASK_DONE = 3 };

struct TaskRecord {
    int16_t phase;  // 3 or more: finished
    TaskInitFn init;
    TaskFn main;
    TaskFn exit;
    void* work;  // zero-filled, owned by the task; null for size 0
    uint32_t arg;
    ListNode node;  // owner = the task
};

struct TaskList {
    ListHeader* header;
};

TaskRecord* taskCreate(TaskInitFn init, TaskFn main, TaskFn exit, uint32_t workSize, uint32_t arg, const char* name);
void* taskGetWork(TaskRecord* task);
void taskUnlink(TaskRecord* task);
int taskFree(TaskRecord* task);
TaskRecord* taskStep(TaskRecord* task);
TaskList* taskListCreate();
void taskListAdd(TaskList* list, TaskRecord* task);
void taskListRun(TaskList* list);
void taskFrameCountStep();
uint32_t taskFrameCountGet();

// Ends a task at once without its exit routine. A task that ends itself from
// inside its own routine is dropped when that routine returns, so the step
// that called it never touches freed memory.
void taskDiscard(TaskRecord* task);

void taskReset();  // frame counter and pause flag back to zero (tests)
