// Mutex and semaphore on POSIX threads: a lock and a condition each, so that
// a wait can time out and a mutex can be handed back from the owning thread only.
#include "platform/host/sync.h"

#include <pthread.h>
#include <time.h>

#include <cerrno>
#include <new>

int hostSyncFailCreates = 0;

// lock is held just long enough to look at or change depth and owner, not for as long as a thread
// owns the HostMutex. owner has a meaning only while depth is above 0.
struct HostMutex {
    pthread_mutex_t lock;
    pthread_cond_t cond;
    int depth;  // times the owner took it; 0 free
    pthread_t owner;
};

struct HostSemaphore {
    pthread_mutex_t lock;
    pthread_cond_t cond;
    int count, maximum;
};

namespace {

bool refuseCreate() {
    if (hostSyncFailCreates <= 0) return false;
    hostSyncFailCreates--;
    return true;
}

// Sets up both objects or neither: if the condition fails, the lock is destroyed again and the
// caller only has to delete its struct.
bool initPair(pthread_mutex_t* lock, pthread_cond_t* cond) {
    if (pthread_mutex_init(lock, nullptr) != 0) return false;
    pthread_condattr_t attr;
    pthread_condattr_init(&attr);
    // Must be the clock deadline() reads. The monotonic one keeps time-outs right when the wall
    // clock is set.
    pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
    int r = pthread_cond_init(cond, &attr);
    pthread_condattr_destroy(&attr);
    if (r != 0) {
        pthread_mutex_destroy(lock);
        return false;
    }
    return true;
}

timespec deadline(uint32_t ms) {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    t.tv_sec += ms / 1000;
    t.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    // One carry is enough, as both parts are below a second. 1500 ms from 10.7 s gives 11 s and
    // 1200000000 ns, which becomes 12.2 s.
    if (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        t.tv_sec++;
    }
    return t;
}

// Waits under `lock` until ready() holds; false on time-out.
template <typename Ready>
bool waitFor(pthread_mutex_t* lock, pthread_cond_t* cond, uint32_t ms, Ready ready) {
    if (ready()) return true;
    if (ms == 0) return false;
    if (ms == HOST_WAIT_FOREVER) {
        while (!ready()) pthread_cond_wait(cond, lock);
        return true;
    }
    // The deadline is absolute, so waking early does not lengthen the total wait.
    timespec until = deadline(ms);
    while (!ready()) {
        // ready() is asked once more, since the state may have changed just as the time ran out.
        if (pthread_cond_timedwait(cond, lock, &until) == ETIMEDOUT) return ready();
    }
    return true;
}

}  // namespace

HostMutex* hostMutexCreate() {
    if (refuseCreate()) return nullptr;
    auto* m = new (std::nothrow) HostMutex;
    if (!m) return nullptr;
    if (!initPair(&m->lock, &m->cond)) {
        delete m;
        return nullptr;
    }
    m->depth = 0;
    return m;
}

// No thread may hold or wait on the mutex any more: POSIX leaves destroying a lock or condition in
// use undefined.
void hostMutexDestroy(HostMutex* m) {
    if (!m) return;
    pthread_cond_destroy(&m->cond);
    pthread_mutex_destroy(&m->lock);
    delete m;
}

int hostMutexWait(HostMutex* m, uint32_t ms) {
    if (!m) return HOST_WAIT_FAILED;
    pthread_mutex_lock(&m->lock);
    // The owner takes it again without waiting; it is free after as many releases.
    if (m->depth > 0 && pthread_equal(m->owner, pthread_self())) {
        m->depth++;
        pthread_mutex_unlock(&m->lock);
        return HOST_WAIT_OK;
    }
    // pthread_cond_wait and its timed form give up the inner lock while sleeping, so the owner can
    // get in to release.
    bool got = waitFor(&m->lock, &m->cond, ms, [m] { return m->depth == 0; });
    if (got) {
        m->depth = 1;
        m->owner = pthread_self();
    }
    pthread_mutex_unlock(&m->lock);
    return got ? HOST_WAIT_OK : HOST_WAIT_TIMEOUT;
}

void hostMutexRelease(HostMutex* m) {
    if (!m) return;
    pthread_mutex_lock(&m->lock);
    // The tests run left to right, so depth drops only for the owning thread. Taken twice, the
    // mutex goes 2, 1, 0 and signals at 0; one waiter is woken because one can have it.
    if (m->depth > 0 && pthread_equal(m->owner, pthread_self()) && --m->depth == 0) pthread_cond_signal(&m->cond);
    pthread_mutex_unlock(&m->lock);
}

HostSemaphore* hostSemaphoreCreate(int initial, int maximum) {
    // The arguments are checked first, so a bad call does not use up an injected failure.
    if (maximum < 1 || initial < 0 || initial > maximum || refuseCreate()) return nullptr;
    auto* s = new (std::nothrow) HostSemaphore;
    if (!s) return nullptr;
    if (!initPair(&s->lock, &s->cond)) {
        delete s;
        return nullptr;
    }
    s->count = initial;
    s->maximum = maximum;
    return s;
}

void hostSemaphoreDestroy(HostSemaphore* s) {
    if (!s) return;
    pthread_cond_destroy(&s->cond);
    pthread_mutex_destroy(&s->lock);
    delete s;
}

int hostSemaphoreWait(HostSemaphore* s, uint32_t ms) {
    if (!s) return HOST_WAIT_FAILED;
    pthread_mutex_lock(&s->lock);
    bool got = waitFor(&s->lock, &s->cond, ms, [s] { return s->count > 0; });
    // Still under the lock that saw count > 0, so two waiters cannot take the same unit.
    if (got) s->count--;
    pthread_mutex_unlock(&s->lock);
    return got ? HOST_WAIT_OK : HOST_WAIT_TIMEOUT;
}

bool hostSemaphoreRelease(HostSemaphore* s) {
    if (!s) return false;
    pthread_mutex_lock(&s->lock);
    bool ok = s->count < s->maximum;
    if (ok) {
        s->count++;
        pthread_cond_signal(&s->cond);
    }
    pthread_mutex_unlock(&s->lock);
    return ok;
}

// A snapshot: other threads may have changed the count by the time the caller looks at it.
int hostSemaphoreCount(HostSemaphore* s) {
    if (!s) return 0;
    pthread_mutex_lock(&s->lock);
    int n = s->count;
    pthread_mutex_unlock(&s->lock);
    return n;
}
