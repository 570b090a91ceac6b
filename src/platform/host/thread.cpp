// Worker threads, auto-reset events and periodic timers on POSIX threads.
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <new>

#include "platform/host/audio.h"

// Belongs to the caller from hostThreadStart until hostThreadJoin deletes it, so a thread whose
// function has returned still needs its join.
struct HostThread {
    pthread_t id;
    void (*main)(void*);
    void* arg;
    std::atomic<bool> running;
};

// Guarded by gEventLock. Stays set until one wait consumes it, so two sets before a wait count as
// one.
struct HostEvent {
    bool set = false;
};

namespace {
// One lock and condition for all events keeps waiting on several simple.
pthread_mutex_t gEventLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t gEventCond = PTHREAD_COND_INITIALIZER;

void* threadEntry(void* p) {
    auto* t = static_cast<HostThread*>(p);
    t->main(t->arg);
    // Release pairs with the acquire in hostThreadIsRunning: a caller that sees 0 also sees what
    // main wrote.
    t->running.store(false, std::memory_order_release);
    return nullptr;
}

enum { TIMERS = 8 };
// With thread false the timer has no thread of its own and fires only from hostTimerFireAll.
struct Timer {
    bool used;
    bool thread;
    pthread_t id;
    std::atomic<bool> stop;
    uint32_t ms;
    void (*fn)(void*);
    void* arg;
};
Timer gTimers[TIMERS];
pthread_mutex_t gTimerLock = PTHREAD_MUTEX_INITIALIZER;

void* timerEntry(void* p) {
    auto* t = static_cast<Timer*>(p);
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    while (!t->stop.load(std::memory_order_acquire)) {
        // Steps from the previous deadline, not from the current time, so time spent in the
        // callback does not add up as drift. From 10.8 s with 1500 ms, the nanoseconds reach
        // 2300000000 and two carries give 12.3 s.
        next.tv_nsec += static_cast<long>(t->ms) * 1000000L;
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            next.tv_sec++;
        }
        // clock_nanosleep returns its error instead of setting errno. The deadline is absolute, so
        // a retry keeps the same wake time.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {}
        // Tested again because a kill may have come during the sleep.
        if (!t->stop.load(std::memory_order_acquire)) t->fn(t->arg);
    }
    return nullptr;
}
}  // namespace

bool hostTimerFake = false;

HostThread* hostThreadStart(void (*main)(void*), void* arg) {
    auto* t = new (std::nothrow) HostThread;
    if (!t) return nullptr;
    t->main = main;
    t->arg = arg;
    // Set before the thread exists; a later store could overwrite the false of a thread that
    // finishes quickly.
    t->running.store(true);
    if (pthread_create(&t->id, nullptr, threadEntry, t) != 0) {
        delete t;
        return nullptr;
    }
    return t;
}

void hostThreadSetIdlePriority(HostThread* t) {
#ifdef SCHED_IDLE
    if (!t) return;
    sched_param p{};
    p.sched_priority = 0;
    pthread_setschedparam(t->id, SCHED_IDLE, &p);  // refusal is harmless
#else
    (void)t;
#endif
}

int hostThreadIsRunning(HostThread* t) { return t && t->running.load(std::memory_order_acquire) ? 1 : 0; }

void hostThreadJoin(HostThread* t) {
    if (!t) return;
    pthread_join(t->id, nullptr);
    delete t;
}

HostEvent* hostEventCreate() { return new (std::nothrow) HostEvent; }

void hostEventSet(HostEvent* e) {
    if (!e) return;
    pthread_mutex_lock(&gEventLock);
    e->set = true;
    // Waiters for different events share this condition, so waking just one could pick the wrong
    // one.
    pthread_cond_broadcast(&gEventCond);
    pthread_mutex_unlock(&gEventLock);
}

// Returns the lowest index that is set and clears that event alone; others stay set for the next
// call. Null entries are skipped, and there is no time limit.
int hostEventWaitAny(HostEvent** events, int count) {
    pthread_mutex_lock(&gEventLock);
    for (;;) {
        for (int i = 0; i < count; i++) {
            if (events[i] && events[i]->set) {
                events[i]->set = false;
                pthread_mutex_unlock(&gEventLock);
                return i;
            }
        }
        pthread_cond_wait(&gEventCond, &gEventLock);
    }
}

void hostEventDestroy(HostEvent* e) { delete e; }

// Returns the slot index plus one, so 0 can mean failure: no callback, zero period, all eight
// slots used or no thread.
int hostTimerStart(uint32_t ms, void (*fn)(void*), void* arg) {
    if (!fn || ms == 0) return 0;
    pthread_mutex_lock(&gTimerLock);
    int id = 0;
    for (int i = 0; i < TIMERS; i++) {
        Timer& t = gTimers[i];
        if (t.used) continue;
        t.used = true;
        t.ms = ms;
        t.fn = fn;
        t.arg = arg;
        t.stop.store(false);
        t.thread = !hostTimerFake;
        if (t.thread && pthread_create(&t.id, nullptr, timerEntry, &t) != 0) {
            t.used = false;
            break;
        }
        id = i + 1;
        break;
    }
    pthread_mutex_unlock(&gTimerLock);
    return id;
}

void hostTimerKill(int id) {
    if (id < 1 || id > TIMERS) return;
    pthread_mutex_lock(&gTimerLock);
    Timer& t = gTimers[id - 1];
    bool join = t.used && t.thread;
    t.stop.store(true, std::memory_order_release);
    pthread_mutex_unlock(&gTimerLock);
    // Joined outside gTimerLock so that other timer calls can go on meanwhile. The slot stays
    // marked used until the join is over, which keeps hostTimerStart from reusing it.
    if (join) pthread_join(t.id, nullptr);  // after this no callback runs
    pthread_mutex_lock(&gTimerLock);
    t.used = false;
    t.thread = false;
    pthread_mutex_unlock(&gTimerLock);
}

// Gives each fake timer one tick whatever its period. Callbacks run under gTimerLock, so they must
// not start or kill timers.
int hostTimerFireAll() {
    int fired = 0;
    pthread_mutex_lock(&gTimerLock);
    for (Timer& t : gTimers) {
        if (t.used && !t.thread) {
            t.fn(t.arg);
            fired++;
        }
    }
    pthread_mutex_unlock(&gTimerLock);
    return fired;
}
