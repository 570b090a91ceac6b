// Least body of the stream file paths until host stream files are named: no
// stream is found on the host.
#include "sound/streams.h"

void sndStreamPath(uint32_t, char* out, size_t size) {
    if (out && size) out[0] = 0;
}
