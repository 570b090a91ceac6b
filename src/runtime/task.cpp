/*
 * Tasks are heap records that a list pass runs in link order, one routine per record and pass.
 * taskListRun hands each record to taskStep, which calls the routine of the current phase, moves
 * the phase on when that returns 1, and unlinks and frees a finished record. A record from
 * taskCreate runs in a pass only once taskListAdd has linked it. Running steps form a chain of
 * stack frames, so taskDiscard can tell a record in use from an idle one.
 */
#include "runtime/task.h"

#include "runtime/memory.h"

uint8_t sysPauseFlag;

namespace {
uint32_t gTaskFrames;

// One record per task whose routine is running; a routine may run a task
// list of its own, so steps nest.
struct StepFrame {
    TaskRecord* task;
    bool discarded;  // the task was ended from inside its own step
    StepFrame* outer;
};
StepFrame* gSteps;
}  // namespace

TaskRecord* taskCreate(TaskInitFn init, TaskFn main, TaskFn exit, uint32_t workSize, uint32_t arg, const char*) {
    auto* t = static_cast<TaskRecord*>(memAlloc(sizeof(TaskRecord)));
    if (!t) return nullptr;
    void* work = nullptr;
    if (workSize > 0) {
        work = memCalloc(1, workSize);
        if (!work) {
            memFree(t);
            return nullptr;
        }
    }
    *t = TaskRecord{TASK_INIT, init, main, exit, work, arg, {}};
    listNodeInit(&t->node, t);
    return t;
}

void* taskGetWork(TaskRecord* task) { return task ? task->work : nullptr; }

void taskUnlink(TaskRecord* task) {
    if (task) listNodeUnlink(&task->node);
}

// Refuses a task whose node still reports a list, so unlink first. The result is 0 either way and
// does not tell a refusal from a free.
int taskFree(TaskRecord* task) {
    if (!task || listNodeGetList(&task->node)) return 0;
    memFreeIfSet(task->work);
    memFreeIfSet(task);
    return 0;
}

TaskRecord* taskStep(TaskRecord* task) {
    if (!task) return nullptr;
    StepFrame frame{task, false, gSteps};
    gSteps = &frame;
    // A missing routine counts as returning 1, so its phase passes at once. Any other result
    // repeats the phase: a main that returns 0 runs again in the next pass.
    int32_t r = 1;
    switch (task->phase) {
        case TASK_INIT:
            if (task->init) r = task->init(task->work, task->arg, task);
            break;
        case TASK_MAIN:
            if (task->main) r = task->main(task->work);
            break;
        case TASK_EXIT:
            if (task->exit) r = task->exit(task->work);
            break;
        default: break;
    }
    gSteps = frame.outer;
    bool discarded = frame.discarded;
    if (discarded) {
        task->phase = TASK_DONE;
    } else if (task->phase >= TASK_DONE || r == 1) {
        task->phase++;
    }
    // Taken after the routine ran: a task it appended behind this one runs
    // in this pass.
    auto* next = static_cast<TaskRecord*>(listNodeOwner(listNodeNext(&task->node)));
    if (task->phase >= TASK_DONE) {
        taskUnlink(task);
        taskFree(task);
    }
    return next;
}

void taskDiscard(TaskRecord* task) {
    if (!task) return;
    // Outer frames count too: a task stepping a list of its own may be ended by a task on that
    // list.
    for (StepFrame* f = gSteps; f; f = f->outer) {
        if (f->task == task) {
            f->discarded = true;
            return;
        }
    }
    taskUnlink(task);
    taskFree(task);
}

TaskList* taskListCreate() {
    auto* list = static_cast<TaskList*>(memCalloc(1, sizeof(TaskList)));
    if (!list) return nullptr;
    list->header = listHeaderAlloc();
    if (!list->header) {
        memFree(list);
        return nullptr;
    }
    return list;
}

void taskListAdd(TaskList* list, TaskRecord* task) {
    if (!list || !task) return;
    listAppend(list->header, &task->node);
}

void taskListRun(TaskList* list) {
    if (!list) return;
    auto* task = static_cast<TaskRecord*>(listNodeOwner(listFirst(list->header)));
    while (task) task = taskStep(task);
}

void taskFrameCountStep() { gTaskFrames++; }
uint32_t taskFrameCountGet() { return gTaskFrames; }

void taskReset() {
    gTaskFrames = 0;
    gSteps = nullptr;
    sysPauseFlag = 0;
}
