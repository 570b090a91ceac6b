// Asynchronous host-name lookup (IPv4 only). The name is resolved on a worker
// thread; the answer comes back as a message posted to the game window on the
// main thread, as the game's window procedure expects it.
#pragma once
#include <cstdint>

struct HostWindow;

// Host entry written into the caller's buffer before the message is posted.
struct HostEntry {
    uint16_t addrType;  // 2: IPv4
    uint16_t addrLength;  // 4
    uint16_t count;     // addresses that follow
    uint16_t reserved;
    uint8_t addrs[8][4];  // network byte order
};
static_assert(sizeof(HostEntry) == 40);

// The message carries wParam = the lookup's handle and lParam = error << 16 |
// the entry's length; error 0 is success.
enum : int { HOST_LOOKUP_NOT_FOUND = 11001, HOST_LOOKUP_NO_BUFS = 10055 };

// Starts a lookup; returns its handle, 0 when it cannot be started. An earlier
// lookup into the same buffer is cancelled (it posts nothing and writes nothing).
uintptr_t hostLookupStart(HostWindow* window, uint32_t message, const char* name, uint8_t* buffer, int bufferSize);
// Main thread: writes the entries of finished lookups and posts their messages.
void hostLookupPump();
// Waits for every running lookup to end, then pumps (tests and shutdown).
void hostLookupWaitAll();
// The first IPv4 address of the local host's name, in network byte order; false when there is none.
bool hostLookupLocalAddress(uint32_t* out);

struct HostLookupFaults {
    bool startFails;       // the lookup cannot be started
    bool resolveFails;     // every lookup answers "host not found"
    const char* localName;  // null: the machine's own name; else this name stands for it
};
extern HostLookupFaults hostLookupFaults;
void hostLookupReset();  // waits for running lookups, forgets them, clears the faults
