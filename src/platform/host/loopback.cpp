// The loopback socket pair over POSIX AF_UNIX sequenced-packet sockets: message
// boundaries are kept by the socket, and every end is non-blocking.
#include "platform/host/loopback.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

bool hostLoopbackOpen(int ends[2]) {
    ends[0] = ends[1] = -1;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) return false;
    ends[0] = fds[0];
    ends[1] = fds[1];
    return true;
}

bool hostLoopbackSend(int end, const void* bytes, int length) {
    if (end < 0 || !bytes || length <= 0 || length > HOST_LOOPBACK_MESSAGE_MAX) return false;
    const ssize_t n = send(end, bytes, size_t(length), MSG_NOSIGNAL);
    return n == length;
}

int hostLoopbackReceive(int end, void* out, int cap) {
    if (end < 0 || !out || cap <= 0) return -1;
    const ssize_t n = recv(end, out, size_t(cap), 0);
    if (n >= 0) return n == 0 ? -1 : int(n);  // no empty message is sent: 0 is the peer gone
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

// A signal cuts a poll short; the wait goes on for what is left of ms, so a
// peer a little slow is not taken for a gone one.
bool hostLoopbackWait(int end, int ms) {
    if (end < 0) return false;
    timespec t0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    int left = ms < 0 ? 0 : ms;
    for (;;) {
        pollfd p{end, POLLIN, 0};
        const int r = poll(&p, 1, left);
        if (r >= 0 || errno != EINTR) return r > 0 && (p.revents & POLLIN);
        timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        const long long spent = (t.tv_sec - t0.tv_sec) * 1000ll + (t.tv_nsec - t0.tv_nsec) / 1000000;
        if (spent >= ms) return false;
        left = int(ms - spent);
    }
}

// An end closed with messages it never read makes the peer's next read a
// reset, and the messages still on their way to the peer are lost with it:
// what waits here is read and dropped first, so the peer still reads what
// was sent to it before the close.
void hostLoopbackClose(int end) {
    if (end < 0) return;
    uint8_t drop[HOST_LOOPBACK_MESSAGE_MAX];
    while (recv(end, drop, sizeof drop, MSG_DONTWAIT) > 0) {
    }
    close(end);
}
