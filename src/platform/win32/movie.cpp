// Movie player: the graph (source, decoder on its streaming thread, memory
// renderer), the one staging surface between the streaming thread and the
// main thread, the movie texture and its quad, and the opening movie.
#include "platform/win32/movie.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/host/audio.h"
#include "platform/host/movie_decoder.h"
#include "platform/host/sync.h"
#include "platform/host/system.h"
#include "platform/win32/datafolder.h"
#include "platform/win32/device.h"
#include "platform/win32/pad.h"
#include "platform/win32/present.h"
#include "platform/win32/settings.h"
#include "platform/win32/sound.h"
#include "platform/win32/winmain.h"
#include "render/fade.h"
#include "render/renderer.h"

// Plays a movie file by decoding it on a streaming thread and showing it from the main thread.
// mvPlay, which needs a successful mvInit, builds the graph, prepares the surface and texture and
// starts the thread; the thread waits for each picture's time and copies it into the staging
// surface, and mvDrawFrame moves it to the texture and draws the quad. The freeSlot and frameReady
// semaphores pass the surface to and fro, and a mutex guards its memory. Events from the thread
// are queued and announced by a window message. Stopping clears the running flag, joins the thread
// and only then frees the graph.
MoviePlayerState mvPlayer;
// The starting stride is 64 pixels of 4 bytes, 256. The format outlives a graph, and mediaTypeSet
// tells whether a renderer has taken one for the current movie.
MvVideoFormat mvVideoFormat = {64, 64, 256, HG_FMT_A8R8G8B8, false};
// When false, streamMain hands pictures over without waiting for their times.
bool mvPaced = true;

namespace {

MoviePlayerState& P = mvPlayer;

// The streaming thread looks at the stop request this often while it waits
// for the buffer or for a picture's time, so that a stop never hangs on it.
constexpr uint32_t kStreamWaitSliceMs = 20;
constexpr uint32_t kFrameWaitMs = 100;  // the main thread's wait for a new picture

void emptyEndNotify() {}

// ---- graph pieces ----------------------------------------------------------------

// The source's reads: one locked seek-and-read of the stream each.
int32_t readerRead(void* context, uint8_t* buffer, int32_t size) {
    auto* g = static_cast<MovieGraph*>(context);
    if (size <= 0) return 0;
    mvStreamLock(g->stream);
    uint32_t got = 0;
    // The reader keeps its own position and sets the stream's pointer from it for each read. A
    // short read moves the position by the bytes really delivered.
    int32_t r = mvStreamSetPointer(g->stream, g->readerPosition);
    if (r == MV_S_OK) mvStreamRead(g->stream, buffer, uint32_t(size), &got);
    mvStreamUnlock(g->stream);
    if (r != MV_S_OK) return -1;
    g->readerPosition += got;
    return int32_t(got);
}

int64_t readerSize(void* context) {
    uint64_t total = 0;
    mvStreamSize(static_cast<MovieGraph*>(context)->stream, &total, nullptr);
    return int64_t(total);
}

bool readerSeek(void* context, int64_t position) {
    auto* g = static_cast<MovieGraph*>(context);
    uint64_t total = 0;
    mvStreamSize(g->stream, &total, nullptr);
    // The end itself is a valid position; one byte further is refused and leaves the old position
    // in force.
    if (position < 0 || uint64_t(position) > total) return false;
    g->readerPosition = uint64_t(position);
    return true;
}

// Movie sound goes to the output's stream (streaming thread).
void soundSink(void*, const int16_t* stereo, int frames) { hostAudioStreamWrite(stereo, frames); }

void graphNotify(MovieGraph* g, int32_t code) {
    hostMutexWait(g->eventLock, HOST_WAIT_FOREVER);
    // A full queue drops the code, but the message is still posted. Window and message are copied
    // under the lock and the post happens outside it, so the queue is not held during the call.
    if (g->eventCount < int(sizeof g->events / sizeof g->events[0])) g->events[g->eventCount++] = code;
    HostWindow* window = g->notifyWindow;
    uint32_t message = g->notifyMessage;
    hostMutexRelease(g->eventLock);
    if (window) hostPostMessage(window, message, 0, 0);
}

// Takes the oldest event; false when none is queued.
bool graphGetEvent(MovieGraph* g, int32_t* code) {
    hostMutexWait(g->eventLock, HOST_WAIT_FOREVER);
    bool any = g->eventCount > 0;
    if (any) {
        *code = g->events[0];
        // Moving the rest down keeps the events in order; with a single event zero bytes are
        // moved.
        std::memmove(g->events, g->events + 1, sizeof(int32_t) * size_t(g->eventCount - 1));
        g->eventCount--;
    }
    hostMutexRelease(g->eventLock);
    return any;
}

void graphSetNotifyWindow(MovieGraph* g, HostWindow* window, uint32_t message) {
    hostMutexWait(g->eventLock, HOST_WAIT_FOREVER);
    g->notifyWindow = window;
    g->notifyMessage = message;
    hostMutexRelease(g->eventLock);
}

// Waits for a picture's time in slices; false when a stop came first.
bool waitUntil(MovieGraph* g, uint64_t dueNs) {
    for (;;) {
        if (g->stopping.load(std::memory_order_acquire)) return false;
        uint64_t now = hostTicksNs();
        if (now >= dueNs) return true;
        // With 50 ms to go this sleeps 20, 20 and 10 ms, looking at the stop request in between.
        // Less than a whole millisecond rounds to 0 and is raised to 1, so the loop does not spin.
        uint64_t ms = (dueNs - now) / 1000000u;
        hostSleepMs(uint32_t(ms < kStreamWaitSliceMs ? (ms ? ms : 1) : kStreamWaitSliceMs));
    }
}

// The streaming thread: decodes pictures (the sound met on the way goes to
// the output), holds each to its time and hands it to the renderer. The end
// of the movie, or an error, ends the stream; an error is announced first.
// At the end the last picture must have been taken before the end is
// announced, or the main thread could stop the movie one picture short.
void waitLastPictureTaken(MovieGraph* g) {
    while (!g->stopping.load(std::memory_order_acquire) && P.running.load(std::memory_order_acquire)) {
        // Getting the slot shows that the main thread has finished with the last picture. It is
        // handed straight back, since nothing is to be written.
        if (hostSemaphoreWait(P.buffer.freeSlot, kStreamWaitSliceMs) == HOST_WAIT_OK) {
            hostSemaphoreRelease(P.buffer.freeSlot);
            return;
        }
    }
}

void streamMain(void* arg) {
    auto* g = static_cast<MovieGraph*>(arg);
    // Picture times count from the start of the thread: one stamped 40000 microseconds is due 40
    // ms after this point. Negative stamps count as 0.
    uint64_t startNs = hostTicksNs();
    for (;;) {
        if (g->stopping.load(std::memory_order_acquire)) return;
        HostMovieFrame frame;
        int r = hostMovieNextFrame(g->decoder, &frame);
        if (r == HOST_MOVIE_ERROR) graphNotify(g, MV_EC_ERRORABORT);
        // An error leaves the loop like a normal end, so MV_EC_COMPLETE follows it. That second
        // code is the one on which mvOnGraphEvent ends the movie.
        if (r != HOST_MOVIE_FRAME) break;
        if (mvPaced && !waitUntil(g, startNs + uint64_t(frame.ptsUs > 0 ? frame.ptsUs : 0) * 1000u)) return;
        if (mvRendererDoRenderSample(&g->renderer, frame.pixels) != MV_S_OK) {
            // A stop also makes the renderer fail, and that is not an error to report. The thread
            // leaves without an event, as mvGraphStop is waiting to join it.
            if (g->stopping.load(std::memory_order_acquire)) return;
            graphNotify(g, MV_EC_ERRORABORT);
            break;
        }
    }
    waitLastPictureTaken(g);
    graphNotify(g, MV_EC_COMPLETE);
}

// Offers the decoder's picture layouts to the renderer, best first.
bool connectRenderer(MovieGraph* g) {
    HostMovieInfo info;
    if (!hostMovieGetInfo(g->decoder, &info)) return false;
    struct Offer {
        uint32_t subtype;
        int pixels;
    };
    static const Offer kOffers[] = {
        {MV_SUBTYPE_RGB32, HOST_MOVIE_RGB32}, {MV_SUBTYPE_RGB565, HOST_MOVIE_RGB565}, {MV_SUBTYPE_RGB555, HOST_MOVIE_RGB555}};
    for (const Offer& o : kOffers) {
        MvMediaType type{MV_MEDIATYPE_VIDEO, o.subtype, MV_FORMAT_VIDEOINFO, true, info.width, info.height};
        // Both sides must agree on a layout. The renderer is asked first, then the decoder is
        // switched, and the shared mvVideoFormat is written last, when the decoder is known to
        // deliver that layout.
        if (mvRendererCheckMediaType(&g->renderer, &type) != MV_S_OK) continue;
        if (!hostMovieSetPixels(g->decoder, o.pixels)) continue;
        if (mvRendererSetMediaType(&g->renderer, &type) == MV_S_OK) return true;
    }
    return false;
}

// Builds the decoding chain behind the source's output: the picture must
// reach the renderer; the sound reaches the output when one is open.
int32_t graphRender(MovieGraph* g) {
    HostMovieIo io{g, readerRead, readerSize, readerSeek};
    // Rate 0 stands for no open sound output; the decoder is then given no sink and the movie
    // plays silent.
    int rate = pcSound.outputOpen ? pcSound.format.rate : 0;
    g->decoder = hostMovieOpen(&io, rate, rate ? soundSink : nullptr, nullptr);
    if (!g->decoder) return MV_VFW_E_CANNOT_RENDER;
    if (!connectRenderer(g)) return MV_VFW_E_CANNOT_RENDER;
    HostMovieInfo info;
    hostMovieGetInfo(g->decoder, &info);
    g->audioRendered = info.hasAudio;
    // Missing sound is a result of its own, which mvBuildGraph accepts as success.
    return (rate && info.hasAudio) ? MV_S_OK : MV_VFW_S_AUDIO_NOT_RENDERED;
}

void deleteGraph(MovieGraph* g) {
    if (!g) return;
    // The thread must be joined before the decoder and the locks it uses are destroyed.
    // mvGraphStop looks at P.graph, so that pointer has to be still set here.
    mvGraphStop();
    hostMovieClose(g->decoder);
    if (g->rendererAdded) {
        if (g->renderer.endNotify) g->renderer.endNotify();
        // Makes mvTextureSetup refuse to work until the next movie's renderer has stored its own
        // format.
        mvVideoFormat.mediaTypeSet = false;  // the renderer's destructor
    }
    hostMutexDestroy(g->renderer.lock);
    hostMutexDestroy(g->eventLock);
    delete g;
}

}  // namespace

// ---- renderer -------------------------------------------------------------------

int32_t mvRendererCheckMediaType(MemRenderer*, const MvMediaType* type) {
    if (!type) return MV_E_POINTER;
    if (type->formatType != MV_FORMAT_VIDEOINFO) return MV_E_INVALIDARG;
    if (type->major != MV_MEDIATYPE_VIDEO) return MV_E_FAIL;
    switch (type->subtype) {
        case MV_SUBTYPE_RGB32:
        case MV_SUBTYPE_RGB555:
        case MV_SUBTYPE_RGB565:
            return MV_S_OK;
        default:
            return MV_E_FAIL;
    }
}

int32_t mvRendererSetMediaType(MemRenderer* r, const MvMediaType* type) {
    if (!r || !type) return MV_E_POINTER;
    hostMutexWait(r->lock, HOST_WAIT_FOREVER);
    int32_t result = MV_S_OK;
    MvVideoFormat& f = mvVideoFormat;
    if (!type->hasFormat) {
        result = MV_E_INVALIDARG;
    } else {
        f.width = type->biWidth;
        // A negative height marks rows stored top-down in this kind of header; only the size is
        // kept.
        f.height = type->biHeight < 0 ? -type->biHeight : type->biHeight;
        switch (type->subtype) {
            // Rows are taken as packed: 320 pixels make 1280 bytes here and 640 in the two 16-bit
            // layouts.
            case MV_SUBTYPE_RGB32: f.format = HG_FMT_A8R8G8B8; f.stride = 4 * f.width; break;
            case MV_SUBTYPE_RGB565: f.format = HG_FMT_R5G6B5; f.stride = 2 * f.width; break;
            case MV_SUBTYPE_RGB555: f.format = HG_FMT_A1R5G5B5; f.stride = 2 * f.width; break;
            default: result = MV_E_INVALIDARG; break;
        }
    }
    f.mediaTypeSet = true;
    hostMutexRelease(r->lock);
    return result;
}

int32_t mvRendererDoRenderSample(MemRenderer* r, const uint8_t* data) {
    if (!r || !data) return MV_E_POINTER;
    hostMutexWait(r->lock, HOST_WAIT_FOREVER);
    // A non-null result comes with the free slot taken and the buffer mutex held. bufferDone gives
    // up the mutex and signals the picture.
    MvLockedRect* rect = r->getBuffer();
    if (!rect) {
        hostMutexRelease(r->lock);
        return MV_E_FAIL;
    }
    if (!rect->bits) {
        // The surface could not be locked, so there is no memory to write to, but the mutex is
        // held and must still be given back.
        r->bufferDone();
        hostMutexRelease(r->lock);
        return MV_E_FAIL;
    }
    const MvVideoFormat& f = mvVideoFormat;
    auto* dst = static_cast<uint8_t*>(rect->bits);
    if (rect->pitch == f.stride) {
        std::memcpy(dst, data, size_t(f.stride) * size_t(f.height));
    } else {
        // The surface may pad its rows. With a stride of 200 and a pitch of 256, 200 bytes are
        // copied per row and the padding is left alone; taking the smaller value keeps a row
        // inside both buffers.
        size_t row = size_t(rect->pitch < f.stride ? rect->pitch : f.stride);
        for (int32_t y = 0; y < f.height; y++)
            std::memcpy(dst + size_t(y) * size_t(rect->pitch), data + size_t(y) * size_t(f.stride), row);
    }
    r->bufferDone();
    hostMutexRelease(r->lock);
    return MV_S_OK;
}

MvLockedRect* mvRendererGetBuffer() {
    // Takes the free slot first, which waits until the previous picture has been used, and then
    // the mutex. Success returns with both taken, so mvRendererDone must follow.
    MovieGraph* g = P.graph;
    // Waits in slices so that a stop of the graph is never held up here.
    for (;;) {
        if (!P.running.load(std::memory_order_acquire)) return nullptr;
        if (g && g->stopping.load(std::memory_order_acquire)) return nullptr;
        if (hostSemaphoreWait(P.buffer.freeSlot, kStreamWaitSliceMs) == HOST_WAIT_OK) break;
    }
    for (;;) {
        if (hostMutexWait(P.buffer.mutex, kStreamWaitSliceMs) == HOST_WAIT_OK) return &P.buffer.rect;
        if (g && g->stopping.load(std::memory_order_acquire)) {
            // The slot was taken but no picture will be written, so it goes back to keep the
            // semaphore's count right.
            hostSemaphoreRelease(P.buffer.freeSlot);
            return nullptr;
        }
    }
}

void mvRendererDone() {
    // The mutex goes before the signal: mvDrawFrame wakes on frameReady and then tries the mutex
    // without waiting, and would miss the picture if it were still held. The free slot stays taken
    // until the main thread has copied.
    hostMutexRelease(P.buffer.mutex);
    hostSemaphoreRelease(P.frameReady);
}

// ---- graph ----------------------------------------------------------------------

int mvBuildGraph(const char* path) {
    auto* g = new (std::nothrow) MovieGraph{};
    if (!g) return 1;
    g->eventLock = hostMutexCreate();
    g->renderer = MemRenderer{hostMutexCreate(), mvRendererGetBuffer, mvRendererDone, emptyEndNotify};
    // Published before it is complete, so that mvReleaseGraph can clear up from whichever step
    // fails below.
    P.graph = g;
    if (!g->eventLock || !g->renderer.lock) {
        mvReleaseGraph();
        return 1;
    }
    g->rendererAdded = true;
    g->stream = new (std::nothrow) MovieFileStream{};
    if (!g->stream || mvStreamOpen(g->stream, path) != MV_S_OK) {
        mvReleaseGraph();
        return 1;
    }
    g->sourceAdded = true;
    int32_t r = graphRender(g);
    if (r != MV_S_OK && r != MV_VFW_S_PARTIAL_RENDER && r != MV_VFW_S_AUDIO_NOT_RENDERED) {
        mvReleaseGraph();
        return 1;
    }
    graphSetNotifyWindow(g, pcGetWindow(), MV_GRAPH_MESSAGE);
    return 0;
}

void mvReleaseGraph() {
    MovieGraph* g = P.graph;
    if (g) {
        // With the window taken away, events sent while the thread winds down post no more
        // messages.
        if (g->eventLock) graphSetNotifyWindow(g, nullptr, 0);
        // The decoder reads through the stream until it is closed, so the stream is kept aside and
        // freed after deleteGraph.
        MovieFileStream* stream = g->stream;
        deleteGraph(g);
        P.graph = nullptr;
        if (stream) {
            mvStreamClose(stream);
            delete stream;
        }
    }
    P.state = MV_STATE_LOADING;
}

int32_t mvGraphRun() {
    MovieGraph* g = P.graph;
    if (!g) return MV_E_POINTER;
    if (g->runningGraph) return MV_S_OK;
    // The stop request of an earlier run must be cleared before the thread starts, or the thread
    // would leave at once.
    g->stopping.store(false);
    hostAudioStreamClear();
    g->thread = hostThreadStart(streamMain, g);
    if (!g->thread) return MV_E_FAIL;
    g->runningGraph = true;
    return MV_S_OK;
}

int32_t mvGraphStop() {
    MovieGraph* g = P.graph;
    if (!g || !g->runningGraph) return MV_S_OK;
    // The thread looks at this flag between its short waits, so the join ends soon. Calling this
    // from the streaming thread would make it wait for itself.
    g->stopping.store(true, std::memory_order_release);
    hostThreadJoin(g->thread);
    g->thread = nullptr;
    g->runningGraph = false;
    hostAudioStreamClear();
    return MV_S_OK;
}

void mvOnGraphEvent() {
    MovieGraph* g = P.graph;
    // A message can still arrive after the graph has been released; the movie then counts as
    // finished.
    if (!g) {
        P.state = MV_STATE_FINISHED;
        return;
    }
    int32_t code;
    // Empties the whole queue on one message. mvGraphStop leaves the graph allocated, so g stays
    // valid for the following turns of the loop.
    while (graphGetEvent(g, &code)) {
        if (code == MV_EC_COMPLETE || code == MV_EC_USERABORT) {
            mvGraphStop();
            P.state = MV_STATE_FINISHED;
        }
    }
}

intptr_t mvWndProc(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == MV_GRAPH_MESSAGE) {
        mvOnGraphEvent();
        return 0;
    }
    return P.replacedProc ? P.replacedProc(window, message, wParam, lParam) : hostDefWindowProc(window, message, wParam, lParam);
}

// ---- staging buffer and texture -------------------------------------------------

int mvFrameAcquire(uint32_t timeoutMs) {
    MvStagingBuffer& b = P.buffer;
    // A second acquire by the holder succeeds without touching the mutex, and one mvFrameRelease
    // ends both.
    if (b.held) return 0;
    if (hostMutexWait(b.mutex, timeoutMs) != HOST_WAIT_OK) return 1;
    // While not held by the main thread the surface stays locked, with rect pointing into its
    // memory, so the streaming thread can write by plain copying. It has to be unlocked before a
    // surface copy can read it.
    if (b.rect.bits) {
        hostGfxUnlockSurface(b.surface);
        b.rect.bits = nullptr;
    }
    b.held = true;
    return 0;
}

void mvFrameRelease(bool clear) {
    MvStagingBuffer& b = P.buffer;
    if (!b.held) return;
    void* bits = nullptr;
    uint32_t pitch = 0;
    if (hostGfxLockSurface(b.surface, &bits, &pitch) == HG_OK) {
        b.rect.bits = bits;
        b.rect.pitch = int32_t(pitch);
        uint32_t h = 0;
        if (clear && hostGfxSurfaceInfo(b.surface, nullptr, &h, nullptr)) std::memset(bits, 0, size_t(pitch) * h);
    } else {
        // A null pointer here is what makes mvRendererDoRenderSample fail for the next picture.
        b.rect.bits = nullptr;
    }
    b.held = false;
    hostMutexRelease(b.mutex);
}

void mvFrameCopy() { hostGfxCopyRects(P.buffer.surface, hostGfxTextureSurface(P.texture, 0)); }

// Serves the first set-up and also each device reset. In both cases the staging surface's content
// is copied into the new texture, so a picture is there before the next one arrives.
void mvCreateTexture(void*) {
    if (!P.texture) {
        HgTexture t = 0;
        if (hostGfxCreateTexture(P.textureWidth, P.textureHeight, 1, 0, P.textureFormat, HG_POOL_DEFAULT, &t) != HG_OK)
            return;
        P.texture = t;
    }
    // The device may have chosen another format than the one asked for. A copy between different
    // formats would not do, so the texture is dropped and the caller sees none.
    uint32_t format = 0;
    hostGfxSurfaceInfo(hostGfxTextureSurface(P.texture, 0), nullptr, nullptr, &format);
    if (format != P.textureFormat) {
        hostGfxReleaseTexture(P.texture);
        P.texture = 0;
        return;
    }
    // The last texel's centre of the picture, so the quad never samples past it.
    P.uMax = uint32_t(P.videoWidth) == P.textureWidth ? 1.0f : float(P.videoWidth - 1) / float(P.textureWidth);
    // A picture 240 rows high in a 256-row texture ends at 239/256, about 0.934.
    P.vMax = uint32_t(P.videoHeight) == P.textureHeight ? 1.0f : float(P.videoHeight - 1) / float(P.textureHeight);
    if (!P.buffer.held) {
        if (mvFrameAcquire(0) != 0) return;
        mvFrameCopy();
        mvFrameRelease(false);
    }
}

void mvReleaseTexture(void*) {
    if (!P.texture) return;
    // Only the texture goes. The staging surface is kept, and the new texture is refilled from it.
    hostGfxReleaseTexture(P.texture);
    P.texture = 0;
}

int mvTextureSetup() {
    if (P.textureReady || !mvVideoFormat.mediaTypeSet) return 1;
    uint32_t w = uint32_t(mvVideoFormat.width), h = uint32_t(mvVideoFormat.height), levels = 1;
    uint32_t format = mvVideoFormat.format;
    // The call may raise the size to what the device supports. A larger texture is accepted and
    // used in part; a smaller one or another format is refused.
    hostGfxCheckTextureRequirements(&w, &h, &levels, 0, &format, HG_POOL_DEFAULT);
    if (format != mvVideoFormat.format || w < uint32_t(mvVideoFormat.width) || h < uint32_t(mvVideoFormat.height))
        return 1;
    P.textureFormat = format;
    P.textureWidth = w;
    P.textureHeight = h;
    P.videoWidth = mvVideoFormat.width;
    P.videoHeight = mvVideoFormat.height;
    // Set before the surface and texture exist, so that mvTextureTeardown cleans up after a
    // failure below and mvPlay can recognise one.
    P.textureReady = true;
    if (hostGfxCreateImageSurface(w, h, format, &P.buffer.surface) == HG_OK) {
        P.buffer.held = true;
        mvFrameRelease(true);
    }
    hostSemaphoreRelease(P.buffer.freeSlot);
    mvCreateTexture(nullptr);
    if (!P.texture) return 1;
    grOnDeviceLostAdd(mvReleaseTexture, nullptr);
    grOnDeviceResetAdd(mvCreateTexture, nullptr);
    // Drops a signal left from an earlier movie, which would otherwise announce a picture that was
    // never written.
    while (hostSemaphoreWait(P.frameReady, 0) == HOST_WAIT_OK) {}
    P.writeIndex = P.readIndex = 0;
    // Comes last, since mvRendererGetBuffer hands out the surface only once this is set.
    P.running.exchange(1);
    return 0;
}

void mvTextureTeardown() {
    // Also after a set-up that failed half-way (no texture): its surface goes
    // too, and the next movie may set up afresh.
    if (!P.running.load() && !P.textureReady) return;
    // Cleared first, so that the streaming thread gives up asking for the buffer.
    P.running.exchange(0);
    mvReleaseTexture(nullptr);
    grOnDeviceLostRemove(mvReleaseTexture, nullptr);
    grOnDeviceResetRemove(mvCreateTexture, nullptr);
    // Waits for a picture being written to be completed, and unlocks the surface so that it can be
    // released.
    mvFrameAcquire(HOST_WAIT_FOREVER);
    hostSemaphoreRelease(P.buffer.freeSlot);
    // Cleared by hand: mvFrameRelease would lock the surface again just before it is released.
    P.buffer.held = false;
    hostMutexRelease(P.buffer.mutex);
    hostGfxReleaseSurface(P.buffer.surface);
    P.buffer.surface = 0;
    P.textureReady = false;
    P.running.exchange(0);
}

// ---- player ---------------------------------------------------------------------

int mvInit() {
    if (!P.comInitialised) {
        hostComInit();
        P.comInitialised = true;
    }
    if (P.started) return 1;
    // mvReset clears this mark, so it is carried across; otherwise the matching uninitialise in
    // mvShutdown would be skipped.
    bool com = P.comInitialised;
    mvReset();
    P.comInitialised = com;
    P.volume = 1.0f;
    HostWindow* window = pcGetWindow();
    P.replacedProc = hostSetWindowProc(window, mvWndProc);
    if (!P.replacedProc) return 1;
    P.buffer.mutex = hostMutexCreate();
    // One slot free and no picture ready: the streaming thread may write first, and the main
    // thread waits for it.
    P.buffer.freeSlot = hostSemaphoreCreate(1, 1);
    P.frameReady = hostSemaphoreCreate(0, 1);
    if (!P.buffer.mutex || !P.buffer.freeSlot || !P.frameReady) {
        hostSetWindowProc(window, P.replacedProc);  // the window as it was
        P.replacedProc = nullptr;
        return 1;
    }
    P.left = 0.0f;
    P.top = 0.0f;
    P.right = float(pcGetRenderWidth());
    P.bottom = float(pcGetRenderHeight());
    P.started = true;
    return 0;
}

void mvShutdown() {
    // The window procedure, the mutex and the semaphores stay in place here; mvReset takes those
    // down.
    mvTextureTeardown();
    mvGraphStop();
    hostSleepMs(0);
    mvReleaseGraph();
    if (P.comInitialised) {
        hostComUninit();
        P.comInitialised = false;
    }
}

int mvPlay(const char* path) {
    if (!P.started) return 1;
    // A texture side left from a movie of another size would take the new
    // pictures into a surface too small for them.
    mvTextureTeardown();
    mvGraphStop();
    mvReleaseGraph();
    P.state = MV_STATE_LOADING;
    if (mvBuildGraph(path) != 0) {
        mvGraphStop();
        mvReleaseGraph();
        return 1;
    }
    mvTextureSetup();
    // Ready but not running means the set-up broke off half-way, and the movie is given up. If it
    // is not ready at all, playing goes on and mvDrawFrame tries the set-up again.
    if (P.textureReady && !P.running.load()) {
        mvStop();
        return 1;
    }
    P.state = MV_STATE_PLAYING;
    P.framesCopied = 0;
    if (mvGraphRun() != MV_S_OK) {
        mvStop();
        return 1;
    }
    mvSetVolume(P.volume);
    return 0;
}

int mvStop() {
    mvTextureTeardown();
    mvGraphStop();
    hostSleepMs(0);
    mvReleaseGraph();
    return 0;
}

uint8_t mvGetState() { return P.state; }

int32_t mvVolumeFromGain(float gain) {
    if (gain <= 0.0f) return -10000;
    // Gain 1.0 gives 0, 0.5 gives -1000, and 0.9 gives -152 from about -152.003. Zero and negative
    // gains have no logarithm and take the fixed value above.
    return int32_t(1000.0 * std::log2(double(gain)));  // truncated towards zero
}

void mvSetVolume(float gain) {
    // Kept even without a graph, because mvPlay applies it once the new movie runs.
    P.volume = gain;
    if (P.graph) {
        P.graph->volume = mvVolumeFromGain(gain);
        hostAudioStreamSetVolume(P.graph->volume);
    }
}

void mvSetRect(float left, float top, float right, float bottom) {
    P.left = left;
    P.top = top;
    P.right = right;
    P.bottom = bottom;
}

void mvDrawFrame() {
    if (!P.textureReady && mvTextureSetup() != 0) {
        // Keeps a caller's loop from spinning while no texture can be set up.
        hostSleepMs(10);
        return;
    }
    if (!P.running.load()) {
        mvGraphStop();
        P.state = MV_STATE_FINISHED;
        return;
    }
    // Waits up to 100 ms for a new picture, which also paces the caller. If none comes, the
    // texture still holds the last one and it is drawn again.
    if (P.state == MV_STATE_PLAYING && hostSemaphoreWait(P.frameReady, kFrameWaitMs) == HOST_WAIT_OK &&
        mvFrameAcquire(0) == 0) {
        mvFrameCopy();
        mvFrameRelease(false);
        // Given back after the copy, because from here on the streaming thread may overwrite the
        // surface. At the end of the movie waitLastPictureTaken waits for this release.
        hostSemaphoreRelease(P.buffer.freeSlot);
        P.framesCopied++;
    }
    grApplyPreset(1);
    grApplyPreset(6);
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 0);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    if (pcHasStencil()) hostGfxSetRenderState(HG_RS_STENCILENABLE, 0);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, HG_TADDRESS_CLAMP);
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, HG_TADDRESS_CLAMP);
    hostGfxSetTexture(0, P.texture);
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    struct Vertex {
        float x, y, z, rhw;
        uint32_t colour;
        float u, v;
    };
    static_assert(sizeof(Vertex) == 28, "XYZRHW, diffuse, one texture coordinate");
    // Half a pixel up and left puts texel centres on pixel centres. The
    // pictures come bottom row first, so the first row is drawn at the bottom.
    const float l = P.left - 0.5f, r = P.right - 0.5f, t = P.top - 0.5f, b = P.bottom - 0.5f;
    const Vertex quad[4] = {
        {l, b, 0.0f, 1.0f, 0xffffffffu, 0.0f, 0.0f},
        {r, b, 0.0f, 1.0f, 0xffffffffu, P.uMax, 0.0f},
        {l, t, 0.0f, 1.0f, 0xffffffffu, 0.0f, P.vMax},
        {r, t, 0.0f, 1.0f, 0xffffffffu, P.uMax, P.vMax},
    };
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, HG_TADDRESS_WRAP);
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, HG_TADDRESS_WRAP);
    hostGfxSetRenderState(HG_RS_ZENABLE, 1);
    if (pcHasStencil()) hostGfxSetRenderState(HG_RS_STENCILENABLE, 1);
    grApplyPreset(2);
}

void mvSetupOpening() {
    mvSetVolume(0.9f);
    int w = int(pcGetRenderWidth()), h = int(pcGetRenderHeight());
    // Leaves a sixth of the height free above and below: for 480 lines the picture runs from 80 to
    // 400.
    mvSetRect(0.0f, float(h / 6), float(w), float(h - h / 6));
}

void mvPlayOpening() {
    if (padCaptureGet() != 0) {
        padCaptureStart(1);
        padCaptureStart(0);
        return;
    }
    // The movie lies beside the archives, in the data folder the game was
    // given (by default the installation folder's "dat/").
    char dir[1100], path[1120];
    pcDataFolderPath(dir, sizeof dir);
    std::snprintf(path, sizeof path, "%sopmov", dir);
    if (mvPlay(path) != 0) return;
    grFadeSetLevel(128.0f);
    bool quit = false;
    for (;;) {
        HostMsg msg;
        // Dispatching matters for the movie too, as its end arrives as a window message that
        // mvWndProc turns into the finished state.
        while (hostPeekMessage(&msg)) {
            if (msg.message == HMSG_QUIT) {
                // The rest of the queue is still handled. The request is passed on after mvStop,
                // when the movie's resources are gone.
                quit = true;
                continue;
            }
            hostTranslateMessage(&msg);
            hostDispatchMessage(&msg);
        }
        hostGfxClear(HG_CLEAR_TARGET, 0xff000000u, 1.0f, 0);
        mvDrawFrame();
        bool pressed = false;
        for (int pad = 0; pad < 8; pad++) pressed = pressed || padGetTrig(pad) != 0;
        if (quit || pressed || P.state != MV_STATE_PLAYING) break;
        pcPresent(0);
        padUpdateAll();
    }
    mvStop();
    if (quit) pcRequestQuit(1);
}

void mvReset() {
    // The thread has to be stopped and the graph released before the mutex and semaphores they use
    // are destroyed.
    mvTextureTeardown();
    mvGraphStop();
    if (P.graph) mvReleaseGraph();
    hostMutexDestroy(P.buffer.mutex);
    hostSemaphoreDestroy(P.buffer.freeSlot);
    hostSemaphoreDestroy(P.frameReady);
    if (P.replacedProc) hostSetWindowProc(pcGetWindow(), P.replacedProc);
    P.comInitialised = P.started = false;
    P.graph = nullptr;
    P.replacedProc = nullptr;
    P.state = MV_STATE_NEVER;
    P.volume = 1.0f;
    P.left = P.top = P.right = P.bottom = 0.0f;
    P.texture = 0;
    P.uMax = P.vMax = 0.0f;
    P.textureFormat = P.textureWidth = P.textureHeight = 0;
    P.videoWidth = P.videoHeight = 0;
    P.buffer = MvStagingBuffer{};
    P.frameReady = nullptr;
    P.writeIndex = P.readIndex = 0;
    P.textureReady = false;
    P.running.store(0);
    P.framesCopied = 0;
    mvVideoFormat = MvVideoFormat{64, 64, 256, HG_FMT_A8R8G8B8, false};
}
