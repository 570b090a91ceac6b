// Locks between threads: a mutex and a counting semaphore with a ceiling,
// both waited on with a time-out, as the movie player hands its one frame
// buffer between the decoding thread and the main thread.
#pragma once
#include <cstdint>

struct HostMutex;
struct HostSemaphore;

enum : uint32_t { HOST_WAIT_FOREVER = 0xffffffffu };
// Results of a wait.
enum { HOST_WAIT_OK = 0, HOST_WAIT_TIMEOUT = 1, HOST_WAIT_FAILED = 2 };

HostMutex* hostMutexCreate();  // null on failure
void hostMutexDestroy(HostMutex* m);
int hostMutexWait(HostMutex* m, uint32_t ms);  // 0 never waits
void hostMutexRelease(HostMutex* m);           // ignored unless the calling thread holds it
HostSemaphore* hostSemaphoreCreate(int initial, int maximum);
void hostSemaphoreDestroy(HostSemaphore* s);
int hostSemaphoreWait(HostSemaphore* s, uint32_t ms);
// Adds one; refused (false) at the ceiling.
bool hostSemaphoreRelease(HostSemaphore* s);
int hostSemaphoreCount(HostSemaphore* s);

// Faults: the next `n` creations of either kind fail.
extern int hostSyncFailCreates;
