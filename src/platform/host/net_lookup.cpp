/*
 * Resolves host names on worker threads and delivers the answers from the main thread.
 * hostLookupStart claims one of a few fixed slots and starts its worker, which fills in the result
 * and marks the slot finished. hostLookupPump later joins the worker, writes the entry into the
 * caller's buffer, posts the message and frees the slot. The slot's atomic state is the handover
 * between the threads: a worker touches its slot only while it is running, and no answer arrives
 * unless the pump is called.
 */
#include "platform/host/net_lookup.h"

#include <atomic>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/host/window.h"

HostLookupFaults hostLookupFaults;

namespace {

constexpr int kSlots = 4;
enum : int { SLOT_FREE = 0, SLOT_RUNNING = 1, SLOT_FINISHED = 2 };

// One lookup. The state goes from free to running to finished and back to free; a name refused at
// once skips running. cancelled is read and written only by the calling side, never by the worker,
// so it needs no atomic.
struct LookupSlot {
    std::thread worker;
    std::atomic<int> state{SLOT_FREE};
    uintptr_t handle;
    HostWindow* window;
    uint32_t message;
    uint8_t* buffer;
    int bufferSize;
    bool cancelled;
    char name[256];
    // Written by the worker before it marks the slot finished.
    int error;
    int count;
    uint8_t addrs[8][4];
};

LookupSlot gSlots[kSlots];
// Starts at 1 because hostLookupStart returns 0 for failure.
uintptr_t gNextHandle = 1;

// Waits for the workers at exit so none outlives the program's data.
struct JoinAtExit {
    // gJoinAtExit is defined after gSlots and so is destroyed before it. Destroying a std::thread
    // that is still joinable would terminate the program.
    ~JoinAtExit() {
        for (LookupSlot& s : gSlots)
            if (s.worker.joinable()) s.worker.join();
    }
} gJoinAtExit;

// Only names a resolver could take are sent to it; anything else is "not
// found" at once, so outside text never reaches the resolver as something else.
bool plausibleHostName(const char* name) {
    size_t n = std::strlen(name);
    // 253 characters is the longest a DNS name can be in text, and it also fits LookupSlot::name
    // with its terminator.
    if (n == 0 || n > 253) return false;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

int resolveIpv4(const char* name, uint8_t (*addrs)[4], int max) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0) return 0;
    int count = 0;
    for (addrinfo* a = list; a && count < max; a = a->ai_next) {
        if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in)) continue;
        const sockaddr_in* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        // Copied as raw bytes, so the address stays in network order.
        std::memcpy(addrs[count++], &in->sin_addr.s_addr, 4);
    }
    freeaddrinfo(list);
    return count;
}

void runLookup(LookupSlot* s) {
    s->count = resolveIpv4(s->name, s->addrs, 8);
    s->error = s->count > 0 ? 0 : HOST_LOOKUP_NOT_FOUND;
    // The release store must come last: it pairs with the pump's acquire load and makes count,
    // error and addrs visible there.
    s->state.store(SLOT_FINISHED, std::memory_order_release);
}

}  // namespace

uintptr_t hostLookupStart(HostWindow* window, uint32_t message, const char* name, uint8_t* buffer, int bufferSize) {
    if (hostLookupFaults.startFails || !name || !buffer || bufferSize < 0) return 0;
    // Cancelling comes before the pump below; otherwise a finished lookup into the same buffer
    // would still write its entry and post its message.
    for (LookupSlot& s : gSlots)
        if (s.state.load(std::memory_order_acquire) != SLOT_FREE && s.buffer == buffer) s.cancelled = true;
    hostLookupPump();  // frees the slots of lookups that have ended
    for (LookupSlot& s : gSlots) {
        if (s.state.load(std::memory_order_acquire) != SLOT_FREE) continue;
        if (s.worker.joinable()) s.worker.join();
        s.handle = gNextHandle++;
        s.window = window;
        s.message = message;
        s.buffer = buffer;
        s.bufferSize = bufferSize;
        s.cancelled = false;
        s.count = 0;
        std::strncpy(s.name, name, sizeof s.name - 1);
        s.name[sizeof s.name - 1] = 0;
        // A refused name still takes a slot and is reported by the next pump, so the caller gets
        // its handle before the answer.
        if (hostLookupFaults.resolveFails || !plausibleHostName(name)) {
            s.error = HOST_LOOKUP_NOT_FOUND;
            s.state.store(SLOT_FINISHED, std::memory_order_release);
        } else {
            // Set before the thread starts; afterwards it could overwrite the worker's finished
            // mark.
            s.state.store(SLOT_RUNNING, std::memory_order_release);
            s.worker = std::thread(runLookup, &s);
        }
        return s.handle;
    }
    return 0;  // every slot busy
}

void hostLookupPump() {
    for (LookupSlot& s : gSlots) {
        if (s.state.load(std::memory_order_acquire) != SLOT_FINISHED) continue;
        if (s.worker.joinable()) s.worker.join();
        // A cancelled lookup skips the delivery but still frees its slot below.
        if (!s.cancelled) {
            int error = s.error;
            uint32_t length = 0;
            if (error == 0) {
                HostEntry e{};
                e.addrType = AF_INET;
                e.addrLength = 4;
                e.count = static_cast<uint16_t>(s.count);
                std::memcpy(e.addrs, s.addrs, sizeof e.addrs);
                // Too small a buffer is left untouched and reported as an error.
                if (s.bufferSize < static_cast<int>(sizeof e)) {
                    error = HOST_LOOKUP_NO_BUFS;
                } else {
                    std::memcpy(s.buffer, &e, sizeof e);
                    length = sizeof e;
                }
            }
            // Success posts 0x28, the 40 bytes of the entry; host not found posts 0x2AF90000,
            // which is 11001 in the high half and length 0.
            hostPostMessage(s.window, s.message, s.handle, static_cast<intptr_t>((static_cast<uint32_t>(error) << 16) | length));
        }
        s.state.store(SLOT_FREE, std::memory_order_release);
    }
}

void hostLookupWaitAll() {
    for (LookupSlot& s : gSlots)
        if (s.worker.joinable()) s.worker.join();
    // With all workers joined, this pump finds each pending lookup finished and leaves every slot
    // free.
    hostLookupPump();
}

bool hostLookupLocalAddress(uint32_t* out) {
    char name[256];
    if (hostLookupFaults.localName) {
        std::strncpy(name, hostLookupFaults.localName, sizeof name - 1);
        name[sizeof name - 1] = 0;
    } else if (gethostname(name, sizeof name) != 0) {
        return false;
    } else {
        // gethostname need not terminate a name it had to cut.
        name[sizeof name - 1] = 0;
    }
    if (!plausibleHostName(name)) return false;
    uint8_t addrs[1][4];
    if (resolveIpv4(name, addrs, 1) != 1) return false;
    std::memcpy(out, addrs[0], 4);
    return true;
}

// Finished lookups are dropped without a message. The relaxed store is enough because the workers
// have been joined.
void hostLookupReset() {
    for (LookupSlot& s : gSlots) {
        if (s.worker.joinable()) s.worker.join();
        s.state.store(SLOT_FREE, std::memory_order_relaxed);
        s.cancelled = false;
        s.buffer = nullptr;
    }
    hostLookupFaults = HostLookupFaults{};
}
