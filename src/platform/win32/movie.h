// Movie player: plays the game's movie files (MPEG-1 system streams, maybe
// behind the scrambled header) through a small graph of our own: a source that
// reads the file through the movie file stream, the host decoder on a
// streaming thread, and a renderer that copies each picture into one staging
// surface. The main thread copies the newest picture into a texture and draws
// it as a screen-aligned quad.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/host/gfx/device.h"
#include "platform/host/window.h"

struct HostFile;
struct HostMovie;
struct HostMutex;
struct HostSemaphore;
struct HostThread;

// Result codes the graph's pieces answer with.
enum : int32_t {
    MV_S_OK = 0,
    MV_S_FALSE = 1,
    MV_VFW_S_PARTIAL_RENDER = 0x0004022d,
    MV_VFW_S_AUDIO_NOT_RENDERED = 0x00040258,
    MV_E_POINTER = static_cast<int32_t>(0x80004003u),
    MV_E_FAIL = static_cast<int32_t>(0x80004005u),
    MV_E_INVALIDARG = static_cast<int32_t>(0x80070057u),
    MV_VFW_E_CANNOT_RENDER = static_cast<int32_t>(0x80040218u),
};

// Graph events and the window message that announces them.
enum : int32_t { MV_EC_COMPLETE = 1, MV_EC_USERABORT = 2, MV_EC_ERRORABORT = 3 };
enum : uint32_t { MV_GRAPH_MESSAGE = HMSG_USER + 13 };  // 1037

// ---- movie file stream ----------------------------------------------------------
enum : uint32_t { MV_HEADER_SIZE = 32768, MV_KEYSTREAM_SIZE = 4096 };
struct MovieFileStream {
    HostMutex* lock;  // the stream's critical section
    HostFile* file;
    uint64_t size;       // data bytes (after any header)
    uint64_t position;   // data position
    uint32_t headerSize;  // 0 or 32768
    uint32_t generator;   // state after the keystream was made
    uint8_t keystream[MV_KEYSTREAM_SIZE + 4];  // its first 4 bytes repeated at the end
};
// Each answers the codes the source's stream interface gives.
int32_t mvStreamOpen(MovieFileStream* s, const char* path);  // MV_S_OK or MV_E_INVALIDARG
void mvStreamClose(MovieFileStream* s);
// Undoes the header in place; true when it was the scrambled header (then
// *state holds the generator after the header's words).
bool mvHeaderTest(uint8_t* header, uint32_t size, uint32_t* state);
// The 1024 generator words after the header, as bytes, and the first 4 again.
void mvBuildKeystream(uint32_t* state, uint8_t out[MV_KEYSTREAM_SIZE + 4]);
int32_t mvStreamRead(MovieFileStream* s, uint8_t* buffer, uint32_t count, uint32_t* got);
int32_t mvStreamSetPointer(MovieFileStream* s, uint64_t position);
int32_t mvStreamSize(MovieFileStream* s, uint64_t* total, uint64_t* available);
uint32_t mvStreamAlignment(MovieFileStream* s);  // 1
void mvStreamLock(MovieFileStream* s);
void mvStreamUnlock(MovieFileStream* s);

// ---- renderer -----------------------------------------------------------------
constexpr uint32_t mvFourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}
enum : uint32_t {
    MV_MEDIATYPE_VIDEO = mvFourCC('v', 'i', 'd', 's'),
    MV_MEDIATYPE_AUDIO = mvFourCC('a', 'u', 'd', 's'),
    MV_MEDIATYPE_STREAM = mvFourCC('s', 't', 'r', 'm'),
    MV_FORMAT_VIDEOINFO = 1,
    MV_FORMAT_OTHER = 2,
    MV_SUBTYPE_RGB32 = 1,
    MV_SUBTYPE_RGB565 = 2,
    MV_SUBTYPE_RGB555 = 3,
    MV_SUBTYPE_RGB24 = 4,
    MV_SUBTYPE_YUY2 = 5,
    MV_SUBTYPE_MPEG1SYSTEM = 6,
};
struct MvMediaType {
    uint32_t major, subtype, formatType;
    bool hasFormat;
    int32_t biWidth, biHeight;  // negative height: rows top-down
};
// The video format the renderer noted when its media type was set.
struct MvVideoFormat {
    int32_t width, height, stride;
    uint32_t format;
    bool mediaTypeSet;
};
extern MvVideoFormat mvVideoFormat;

struct MvLockedRect {
    int32_t pitch;
    void* bits;
};
struct MemRenderer {
    HostMutex* lock;  // serialises the media-type calls and the copies
    MvLockedRect* (*getBuffer)();
    void (*bufferDone)();
    void (*endNotify)();  // called when the renderer is deleted
};
int32_t mvRendererCheckMediaType(MemRenderer* r, const MvMediaType* type);
int32_t mvRendererSetMediaType(MemRenderer* r, const MvMediaType* type);
int32_t mvRendererDoRenderSample(MemRenderer* r, const uint8_t* data);
MvLockedRect* mvRendererGetBuffer();
void mvRendererDone();

// ---- graph --------------------------------------------------------------------
// The filter graph stand-in: source, decoder and renderer with the streaming
// thread, and the event queue the window message announces.
struct MovieGraph {
    MovieFileStream* stream;
    uint64_t readerPosition;
    HostMovie* decoder;
    MemRenderer renderer;
    bool rendererAdded, sourceAdded;
    bool audioRendered;
    HostThread* thread;
    std::atomic<bool> stopping;
    bool runningGraph;
    HostMutex* eventLock;
    int32_t events[16];
    int eventCount;
    HostWindow* notifyWindow;
    uint32_t notifyMessage;
    int32_t volume;  // hundredths of a decibel
};

// ---- player -------------------------------------------------------------------
struct MvStagingBuffer {
    HgSurface surface;
    MvLockedRect rect;
    HostMutex* mutex;
    HostSemaphore* freeSlot;  // initial 1, maximum 1
    bool held;
};

struct MoviePlayerState {
    bool comInitialised, started;
    MovieGraph* graph;  // stands for the builder, control, event and audio interfaces
    HostWndProc replacedProc;
    uint8_t state;  // MV_STATE_*
    float volume;
    float left, top, right, bottom;
    HgTexture texture;
    float uMax, vMax;
    uint32_t textureFormat;
    uint32_t textureWidth, textureHeight;
    int32_t videoWidth, videoHeight;
    MvStagingBuffer buffer;
    HostSemaphore* frameReady;  // initial 0, maximum 1
    int32_t writeIndex, readIndex;  // always 0: one buffer
    bool textureReady;  // the texture side is set up
    std::atomic<int32_t> running;
    uint32_t framesCopied;  // pictures copied into the texture since the movie started
};
enum : uint8_t { MV_STATE_NEVER = 0, MV_STATE_LOADING = 1, MV_STATE_FINISHED = 2, MV_STATE_PLAYING = 3 };
extern MoviePlayerState mvPlayer;

int mvInit();  // 0 ready, 1 failed
void mvShutdown();
int mvPlay(const char* path);  // 0 playing, 1 failed
int mvStop();
uint8_t mvGetState();
void mvSetVolume(float gain);
// The audio volume for a gain: hundredths of a decibel, -10000 silent.
int32_t mvVolumeFromGain(float gain);
void mvSetRect(float left, float top, float right, float bottom);
void mvDrawFrame();
intptr_t mvWndProc(HostWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void mvSetupOpening();
void mvPlayOpening();  // returns when the movie ended or was skipped

// Steps of the above, for tests.
int mvBuildGraph(const char* path);
void mvReleaseGraph();
void mvOnGraphEvent();
int mvTextureSetup();
void mvTextureTeardown();
void mvCreateTexture(void* context);
void mvReleaseTexture(void* context);
int mvFrameAcquire(uint32_t timeoutMs);
void mvFrameRelease(bool clear);
void mvFrameCopy();
int32_t mvGraphRun();
int32_t mvGraphStop();
// Whether the streaming thread holds each picture to its time (tests hand them
// over as fast as they are taken).
extern bool mvPaced;
void mvReset();  // forgets the player (tests start clean)
