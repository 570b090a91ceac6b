// The loopback socket pair over POSIX AF_UNIX sequenced-packet sockets: message
// boundaries are kept by the socket, and every end is non-blocking.
#include "platform/host/loopback.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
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

bool hostLoopbackWait(int end, int ms) {
    if (end < 0) return false;
    pollfd p{end, POLLIN, 0};
    return poll(&p, 1, ms < 0 ? 0 : ms) > 0 && (p.revents & POLLIN);
}

void hostLoopbackClose(int end) {
    if (end >= 0) close(end);
}
