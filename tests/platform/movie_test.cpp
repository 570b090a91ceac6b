/*
 * Checks movie playback from the bytes on disk to the pixels on the render target. A short
 * generated movie, plain and scrambled, is read through the file stream, decoded, copied by the
 * renderer into one staging surface and drawn from a texture by the main thread. The tests take
 * these stages in that order and end with the opening movie, which runs them all. They share
 * global player, platform and fault state, so the fixture resets it before and after each test.
 * Player tests need a window before mvInit, and a device before anything is drawn.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "pack.h"
#include "platform/host/movie_decoder.h"
#include "platform/host/sync.h"
#include "platform/win32/device.h"
#include "platform/win32/movie.h"
#include "platform/win32/padmap.h"
#include "platform/win32/present.h"
#include "support/device.h"
#include "support/reset.h"
#include "support/paths.h"

namespace {

// ---- fixtures ---------------------------------------------------------------------

// One second of colour bars and a 440 Hz tone at 320 x 240, 25 pictures a
// second, as an MPEG-1 system stream made by the system's encoder; and the same
// bytes behind the scrambled header. Empty when no encoder is installed.
struct MovieFiles {
    // Kept apart from the paths because the two failures differ: no encoder skips a test, while an
    // encoder that made no movie fails it.
    bool encoder;  // the system's encoder is installed
    std::string plain, scrambled;  // empty when making them failed
};
// Each test runs in its own process, several at once: each makes its files
// under its own name and renames them into place (the contents are the same).
const MovieFiles& movieFiles() {
    static MovieFiles files;
    static bool tried = false;
    if (tried) return files;
    // Set before the work starts, so a failed attempt is not repeated: later calls in this process
    // get the same record, with its paths still empty.
    tried = true;
    files.encoder = std::system("command -v ffmpeg >/dev/null 2>&1") == 0;
    if (!files.encoder) return files;
    std::string dir = std::string(c9BuildPath("/movie-fixture"));
    std::string plain = dir + "/bars.mpg", scrambled = dir + "/bars-scrambled.mpg";
    std::string mine = dir + "/bars." + std::to_string(getpid());
    // One second at 25 pictures a second gives the 25 pictures the tests count. The sound is made
    // at 44100 Hz while the decoder is asked for 48000, so it has to be resampled on the way.
    std::string cmd = "mkdir -p '" + dir + "' && ffmpeg -nostdin -y -loglevel error "
                      "-f lavfi -i smptebars=size=320x240:rate=25:duration=1 "
                      "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 "
                      "-c:v mpeg1video -q:v 2 -c:a mp2 -b:a 128k -f mpeg '" + mine + ".mpg'";
    PackBytes bytes;
    if (std::system(cmd.c_str()) != 0 || !packReadFile(mine + ".mpg", bytes) || bytes.empty()) return files;
    if (!packWriteFile(mine + ".scr", packMovieScramble(bytes, 0x5eed1234u))) return files;
    // A rename within one directory replaces the old file in one step on POSIX, so another test
    // process opening it at that moment gets a whole movie and not a half-written one.
    if (std::rename((mine + ".mpg").c_str(), plain.c_str()) != 0) return files;
    if (std::rename((mine + ".scr").c_str(), scrambled.c_str()) != 0) return files;
    // Filled in only after both renames, so a failure at any step before leaves both paths empty.
    files.plain = plain;
    files.scrambled = scrambled;
    return files;
}

// A macro and not a function, because GTEST_SKIP and ASSERT_FALSE return from the function they
// stand in, and that has to be the test body itself.
#define NEED_MOVIES()                                                                      \
    do {                                                                                   \
        if (!movieFiles().encoder) GTEST_SKIP() << "no movie encoder (ffmpeg)";            \
        ASSERT_FALSE(movieFiles().plain.empty()) << "the encoder did not make the movie"; \
    } while (0)

// The bars of the top two thirds, left to right, at 75 %: grey, yellow, cyan,
// green, magenta, red, blue (each a seventh of the width).
struct Bar {
    const char* name;
    uint8_t r, g, b;
};
// 75 % of 255 is 191.25, hence 191. Any two bars differ by the full 191 in at least one channel,
// so the tolerance of 28 cannot take one for another.
const Bar kBars[7] = {{"grey", 191, 191, 191},  {"yellow", 191, 191, 0}, {"cyan", 0, 191, 191},
                      {"green", 0, 191, 0},     {"magenta", 191, 0, 191}, {"red", 191, 0, 0},
                      {"blue", 0, 0, 191}};
constexpr int kTolerance = 28;  // lossy coding and limited-range conversion

::testing::AssertionResult closeTo(uint32_t argb, const Bar& bar) {
    // Alpha, in the top eight bits, is left out of the comparison; a test that cares about it
    // checks it separately.
    int r = int(argb >> 16 & 0xff), g = int(argb >> 8 & 0xff), b = int(argb & 0xff);
    if (std::abs(r - bar.r) <= kTolerance && std::abs(g - bar.g) <= kTolerance && std::abs(b - bar.b) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bar.name << " expected, got " << r << "," << g << "," << b;
}

// An earlier file of the same name is replaced. The check is an EXPECT because the ASSERT macros
// need a function that returns void.
std::string writeTemp(const std::string& name, const PackBytes& bytes) {
    std::string path = c9TempDir() + "/" + name;
    EXPECT_TRUE(packWriteFile(path, bytes));
    return path;
}

// A linear congruential generator that wraps at 32 bits, so one seed gives the same bytes in each
// run. The byte is taken from bits 16 to 23, as the lowest bits of such a generator repeat after
// short periods.
PackBytes noise(size_t n, uint32_t seed) {
    PackBytes b(n);
    for (size_t i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        b[i] = uint8_t(seed >> 16);
    }
    return b;
}

// Reads a movie file stream from a position the way the graph's source does.
struct StreamIo {
    // Borrowed, not owned: the stream has to stay open for as long as a decoder may call back.
    MovieFileStream* s;
    int64_t at;
};
// The lambdas capture nothing and get their state through the context pointer, so both io and the
// stream behind it must outlive the decoder opened on them.
HostMovieIo streamIo(StreamIo* io) {
    return HostMovieIo{
        io,
        [](void* c, uint8_t* buf, int32_t size) -> int32_t {
            auto* x = static_cast<StreamIo*>(c);
            uint32_t got = 0;
            // The stream is placed anew before each read, because a seek only notes the position
            // in `at`. A position the stream refuses turns into -1 here, at the read.
            if (mvStreamSetPointer(x->s, uint64_t(x->at)) != MV_S_OK) return -1;
            mvStreamRead(x->s, buf, uint32_t(size), &got);
            // Moves on by what was really read, not by what was asked for, so a short read at the
            // end of the file leaves the position right.
            x->at += got;
            return int32_t(got);
        },
        [](void* c) -> int64_t {
            uint64_t total = 0;
            mvStreamSize(static_cast<StreamIo*>(c)->s, &total, nullptr);
            return int64_t(total);
        },
        [](void* c, int64_t p) {
            static_cast<StreamIo*>(c)->at = p;
            return true;
        }};
}

struct Decoded {
    int frames = 0, width = 0, height = 0;
    int64_t soundFrames = 0;
    int firstError = 0;  // picture number that failed, 0 none
    uint32_t checksum = 0;
    std::vector<uint32_t> first;  // first picture, A8R8G8B8, bottom row first
};
void countSound(void* c, const int16_t* stereo, int frames) {
    auto* d = static_cast<Decoded*>(c);
    d->soundFrames += frames;
    // The samples are interleaved left and right, hence twice the frame count. The picture bytes
    // go into the same running checksum, so its value depends on the order of the data as well as
    // on its content.
    for (int i = 0; i < frames * 2; i++) d->checksum = d->checksum * 31u + uint16_t(stereo[i]);
}
// False means that the stream or the decoder could not be opened. An error further on still
// returns true: the pictures before it are counted and firstError tells where it came.
bool decodeAll(const std::string& path, Decoded* d) {
    MovieFileStream s;
    if (mvStreamOpen(&s, path.c_str()) != MV_S_OK) return false;
    StreamIo io{&s, 0};
    HostMovieIo hio = streamIo(&io);
    HostMovie* m = hostMovieOpen(&hio, 48000, countSound, d);
    if (!m) {
        mvStreamClose(&s);
        return false;
    }
    for (;;) {
        HostMovieFrame f;
        int r = hostMovieNextFrame(m, &f);
        // The failing picture is the one after those counted: with 5 decoded, firstError becomes
        // 6.
        if (r == HOST_MOVIE_ERROR) d->firstError = d->frames + 1;
        if (r != HOST_MOVIE_FRAME) break;
        d->frames++;
        d->width = f.width;
        d->height = f.height;
        for (int i = 0; i < f.pitch * f.height; i++) d->checksum = d->checksum * 31u + f.pixels[i];
        if (d->frames == 1) {
            d->first.resize(size_t(f.width) * size_t(f.height));
            // Copied row by row because the pitch may be longer than the width; `first` is packed,
            // so row y starts at y * width.
            for (int y = 0; y < f.height; y++) std::memcpy(&d->first[size_t(y) * size_t(f.width)], f.pixels + y * f.pitch, size_t(f.width) * 4);
        }
    }
    // The decoder goes first, since its callbacks read from the stream closed after it.
    hostMovieClose(m);
    mvStreamClose(&s);
    return true;
}

struct MovieTest : ::testing::Test {
    void SetUp() override { c9Reset(); }
    void TearDown() override { c9Reset(); }

    // The game window, the player started on it and a 640 x 480 device.
    void startPlayer(bool device = true) {
        // The order matters: the class is needed for the window, the window for the device, and
        // mvInit refuses to start without a window.
        ASSERT_EQ(pcRegisterWindowClass(nullptr), 0);
        pcPlatform.window = pcCreateGameWindow(10, nullptr, 640, 480);
        ASSERT_NE(pcPlatform.window, nullptr);
        if (device) {
            ASSERT_EQ(pcGfxStart(pcPlatform.window, nullptr), 0);
            ASSERT_EQ(pcScreenStart(), 0);
        }
        ASSERT_EQ(mvInit(), 0);
    }
    // Sound output as the boot leaves it: open at 48000 Hz on the null sink.
    static void openSound() {
        HostAudioFormat got{};
        ASSERT_EQ(hostAudioOpen(48000, &got), 0);
        pcSound.outputOpen = true;
        pcSound.format = got;
    }
    // The installation folder with dat/opmov copied from `movie` (none: no file).
    static void installWith(const std::string& movie) {
        // The folder is built from nothing each time, so that no dat/opmov from an earlier run is
        // left when the test wants none.
        std::string root = c9TempDir() + "/install";
        std::string cmd = "rm -rf '" + root + "' && mkdir -p '" + root + "/dat'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        if (!movie.empty()) {
            PackBytes b;
            ASSERT_TRUE(packReadFile(movie, b));
            ASSERT_TRUE(packWriteFile(root + "/dat/opmov", b));
        }
        std::string reg = c9TempDir() + "/movie-registry.txt";
        ASSERT_TRUE(packWriteFile(reg, [&] {
            std::string t = "[SOFTWARE\\MIRVALQZ9\\QZ9]\ninstalldir=" + root + "/\n";
            return PackBytes(t.begin(), t.end());
        }()));
        // The variable is set before the settings are reset, so that nothing read under another
        // registry file stays in use and installdir is the folder made above.
        setenv("C9_REGISTRY", reg.c_str(), 1);
        pcSettingsReset();
    }
    // Dispatches the window's messages and draws until the movie is no longer
    // playing (or a bound is passed), the null sink pulling a frame's worth of
    // sound each time; returns the sound samples that were loud.
    static int drawToEnd(int most = 2000) {
        int n = 0, loud = 0;
        // The bound keeps a movie that never ends from hanging the test; the caller then sees from
        // the state that it is still playing.
        while (mvGetState() == MV_STATE_PLAYING && n < most) {
            // The graph reports its end through a window message, so without this dispatch the
            // state would not leave PLAYING.
            HostMsg msg;
            while (hostPeekMessage(&msg)) hostDispatchMessage(&msg);
            mvDrawFrame();
            static int16_t out[1920 * 2];  // 1/25 s at 48000 Hz
            // The buffer is static and used again, so it is cleared first: if the sink delivers
            // nothing, the last block is not counted as loud a second time.
            std::memset(out, 0, sizeof out);
            hostAudioNullRender(out, 1920);
            for (int16_t v : out) loud += std::abs(v) > 1000;
            n++;
        }
        return loud;
    }
};

// ---- decoder and file stream --------------------------------------------------------

TEST_F(MovieTest, PlainAndScrambledCopiesDecodeToTheSamePicturesAndSound) {
    NEED_MOVIES();
    Decoded plain, scrambled;
    ASSERT_TRUE(decodeAll(movieFiles().plain, &plain));
    ASSERT_TRUE(decodeAll(movieFiles().scrambled, &scrambled));
    for (const Decoded* d : {&plain, &scrambled}) {
        EXPECT_EQ(d->frames, 25);
        EXPECT_EQ(d->width, 320);
        EXPECT_EQ(d->height, 240);
        EXPECT_EQ(d->firstError, 0);
        // One second of sound, resampled to the output's 48000 Hz.
        EXPECT_GT(d->soundFrames, 44000);
        // MP2 codes sound in blocks of 1152 samples, so the total need not be exactly 48000 and
        // only a range around it is checked.
        EXPECT_LT(d->soundFrames, 52000);
    }
    EXPECT_EQ(plain.checksum, scrambled.checksum);
    // The picture comes bottom row first: row 40 from the top is row 199 here.
    ASSERT_EQ(plain.first.size(), size_t(320 * 240));
    for (int i = 0; i < 7; i++) {
        // The middle of bar i, away from the blurred edges: bar 0 is read at 320 * 1 / 14 = 22 and
        // bar 6 at 320 * 13 / 14 = 297.
        int x = 320 * (2 * i + 1) / 14;
        EXPECT_TRUE(closeTo(plain.first[size_t(239 - 40) * 320 + size_t(x)], kBars[i])) << "bar " << i;
        EXPECT_EQ(plain.first[size_t(239 - 40) * 320 + size_t(x)] >> 24, 0xffu);
    }
}

TEST_F(MovieTest, FileStreamFindsTheHeaderOnlyWhenItUnscramblesToZero) {
    // 12411 bytes: three blocks of 4096 and an odd tail, so that 16-byte reads at 4090 and 8191
    // cross the block boundaries at 4096 and 8192.
    const PackBytes movie = noise(3 * 4096 + 123, 7);
    PackBytes scrambled = packMovieScramble(movie, 0xdeadbeefu);
    PackBytes spoiled = scrambled;
    spoiled[20000] ^= 0x01;  // one header byte off: not the header
    struct Case {
        const char* name;
        PackBytes bytes;
        uint32_t headerSize;
        // Null means that the file reads as its own bytes. The short case needs this, as its bytes
        // are a temporary with no name to point at.
        const PackBytes* expect;  // what the data reads as
    };
    const Case cases[] = {
        {"plain", movie, 0, &movie},
        {"scrambled", scrambled, MV_HEADER_SIZE, &movie},
        {"spoiled header", spoiled, 0, &spoiled},
        {"shorter than a header", PackBytes(scrambled.begin(), scrambled.begin() + 30000), 0, nullptr},
    };
    for (const Case& c : cases) {
        std::string path = writeTemp("stream.bin", c.bytes);
        MovieFileStream s;
        ASSERT_EQ(mvStreamOpen(&s, path.c_str()), MV_S_OK) << c.name;
        EXPECT_EQ(s.headerSize, c.headerSize) << c.name;
        // avail starts at 99 so that the 0 expected below must have been written by the call.
        uint64_t total = 0, avail = 99;
        EXPECT_EQ(mvStreamSize(&s, &total, &avail), MV_S_OK);
        EXPECT_EQ(total, c.bytes.size() - c.headerSize) << c.name;
        EXPECT_EQ(avail, 0u) << c.name;
        const PackBytes& want = c.expect ? *c.expect : c.bytes;
        // Reads across keystream boundaries, from odd places, and past the end.
        for (uint64_t at : {uint64_t(0), uint64_t(4090), uint64_t(8191), uint64_t(total - 5)}) {
            uint8_t buf[16] = {};
            uint32_t got = 0;
            ASSERT_EQ(mvStreamSetPointer(&s, at), MV_S_OK);
            int32_t r = mvStreamRead(&s, buf, sizeof buf, &got);
            // At total - 5 only 5 bytes are left, so a read of 16 returns 5 and MV_S_FALSE. The
            // other places have 16 or more left and give MV_S_OK.
            uint64_t left = total - at;
            EXPECT_EQ(got, left < 16 ? left : 16u) << c.name << " at " << at;
            EXPECT_EQ(r, left < 16 ? MV_S_FALSE : MV_S_OK) << c.name << " at " << at;
            EXPECT_EQ(std::memcmp(buf, want.data() + at, got), 0) << c.name << " at " << at;
            EXPECT_EQ(s.position, at + got);
        }
        EXPECT_EQ(mvStreamAlignment(&s), 1u);
        mvStreamClose(&s);
    }
    MovieFileStream s;
    EXPECT_EQ(mvStreamOpen(&s, (c9TempDir() + "/no-such-movie").c_str()), MV_E_INVALIDARG);
    // The file does exist this time; the fault makes its opening fail, and the caller gets the
    // same code as for a missing file.
    hostFileFaults.readOpenFails = true;
    EXPECT_EQ(mvStreamOpen(&s, writeTemp("stream.bin", movie).c_str()), MV_E_INVALIDARG);
}

TEST_F(MovieTest, DecoderRefusesNonMoviesAndReportsAnErrorMidStream) {
    NEED_MOVIES();
    Decoded junk;
    EXPECT_FALSE(decodeAll(writeTemp("junk.mpg", noise(100000, 3)), &junk));
    hostMovieFaults.openFails = true;
    Decoded refused;
    EXPECT_FALSE(decodeAll(movieFiles().plain, &refused));
    // Replacing the whole record also clears openFails from above, so this time the movie opens
    // and the decoder fails at picture 6, after 5 good ones.
    hostMovieFaults = HostMovieFaults{false, 6};
    Decoded cut;
    ASSERT_TRUE(decodeAll(movieFiles().plain, &cut));
    EXPECT_EQ(cut.frames, 5);
    EXPECT_EQ(cut.firstError, 6);
}

// ---- renderer -----------------------------------------------------------------------

TEST_F(MovieTest, RendererTakesOnlyVideoInfoRgbTypes) {
    // The callbacks for a buffer stay null because checking and setting a type does not ask for
    // one. The test makes the lock and destroys it at the end.
    MemRenderer r{hostMutexCreate(), nullptr, nullptr, nullptr};
    struct Case {
        const char* name;
        MvMediaType type;
        int32_t check;
    };
    const Case cases[] = {
        {"rgb32", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB32, MV_FORMAT_VIDEOINFO, true, 8, 8}, MV_S_OK},
        {"rgb565", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB565, MV_FORMAT_VIDEOINFO, true, 8, 8}, MV_S_OK},
        {"rgb555", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB555, MV_FORMAT_VIDEOINFO, true, 8, 8}, MV_S_OK},
        {"rgb24", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB24, MV_FORMAT_VIDEOINFO, true, 8, 8}, MV_E_FAIL},
        {"yuy2", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_YUY2, MV_FORMAT_VIDEOINFO, true, 8, 8}, MV_E_FAIL},
        {"audio", {MV_MEDIATYPE_AUDIO, MV_SUBTYPE_RGB32, MV_FORMAT_VIDEOINFO, true, 8, 8}, MV_E_FAIL},
        {"other format", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB32, MV_FORMAT_OTHER, true, 8, 8}, MV_E_INVALIDARG},
    };
    // A wrong major type or subtype gives MV_E_FAIL, while a format other than video info gives
    // MV_E_INVALIDARG.
    for (const Case& c : cases) EXPECT_EQ(mvRendererCheckMediaType(&r, &c.type), c.check) << c.name;
    EXPECT_EQ(mvRendererCheckMediaType(&r, nullptr), MV_E_POINTER);

    // The stride is the width times the bytes of a pixel: 320 * 4 = 1280 and 100 * 2 = 200. A
    // negative height marks a top-down picture and is stored as its size, 240 for -240.
    struct Set {
        const char* name;
        MvMediaType type;
        int32_t result;
        int32_t width, height, stride;
        uint32_t format;
    };
    const Set sets[] = {
        {"rgb32 top-down", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB32, MV_FORMAT_VIDEOINFO, true, 320, -240}, MV_S_OK, 320, 240, 1280, HG_FMT_A8R8G8B8},
        {"rgb565", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB565, MV_FORMAT_VIDEOINFO, true, 100, 50}, MV_S_OK, 100, 50, 200, HG_FMT_R5G6B5},
        {"rgb555", {MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB555, MV_FORMAT_VIDEOINFO, true, 64, 32}, MV_S_OK, 64, 32, 128, HG_FMT_A1R5G5B5},
    };
    for (const Set& c : sets) {
        // Cleared before each call, so the flag found set afterwards was set by that call and not
        // by the one before.
        mvVideoFormat.mediaTypeSet = false;
        EXPECT_EQ(mvRendererSetMediaType(&r, &c.type), c.result) << c.name;
        EXPECT_EQ(mvVideoFormat.width, c.width) << c.name;
        EXPECT_EQ(mvVideoFormat.height, c.height) << c.name;
        EXPECT_EQ(mvVideoFormat.stride, c.stride) << c.name;
        EXPECT_EQ(mvVideoFormat.format, c.format) << c.name;
        EXPECT_TRUE(mvVideoFormat.mediaTypeSet) << c.name;
    }
    // Refused types still count as set; the format noted before stays.
    MvMediaType noFormat{MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB32, MV_FORMAT_VIDEOINFO, false, 16, 16};
    MvMediaType yuy2{MV_MEDIATYPE_VIDEO, MV_SUBTYPE_YUY2, MV_FORMAT_VIDEOINFO, true, 16, 16};
    for (const MvMediaType* t : {&noFormat, &yuy2}) {
        mvVideoFormat.mediaTypeSet = false;
        EXPECT_EQ(mvRendererSetMediaType(&r, t), MV_E_INVALIDARG);
        EXPECT_TRUE(mvVideoFormat.mediaTypeSet);
        // 128 is left from the 64-wide rgb555 type, the last one accepted; a 16-wide rgb32 type
        // would have given 64.
        EXPECT_EQ(mvVideoFormat.stride, 128);
    }
    hostMutexDestroy(r.lock);
}

// The renderer's copy into buffers of other pitches, and its refusals.
MvLockedRect gRect;
int gDone;
bool gNoBuffer;
MvLockedRect* testBuffer() { return gNoBuffer ? nullptr : &gRect; }
void testDone() { gDone++; }

TEST_F(MovieTest, RendererCopiesRowsByPitchAndStrideInDeliveredOrder) {
    MemRenderer r{hostMutexCreate(), testBuffer, testDone, nullptr};
    MvMediaType t{MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB565, MV_FORMAT_VIDEOINFO, true, 4, 3};  // stride 8
    ASSERT_EQ(mvRendererSetMediaType(&r, &t), MV_S_OK);
    uint8_t picture[24];
    for (int i = 0; i < 24; i++) picture[i] = uint8_t(i + 1);
    // A pitch equal to the stride, one with padding, and one too narrow for a whole row.
    for (int pitch : {8, 12, 6}) {
        // The widest pitch needs 3 * 12 = 36 bytes, so there is room behind the last row for the
        // fill value that shows an overrun.
        uint8_t dst[48];
        std::memset(dst, 0xee, sizeof dst);
        gRect = MvLockedRect{pitch, dst};
        gDone = 0;
        ASSERT_EQ(mvRendererDoRenderSample(&r, picture), MV_S_OK) << pitch;
        EXPECT_EQ(gDone, 1);
        // A row copies the smaller of pitch and stride. At pitch 12 its 4 padding bytes keep 0xee;
        // at pitch 6 the row's last 2 picture bytes are dropped, and the next row still starts at
        // picture byte 8.
        int row = pitch < 8 ? pitch : 8;
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 12; x++) {
                uint8_t want = x < row ? picture[y * 8 + x] : 0xee;
                if (x >= pitch) continue;  // the next row's bytes
                EXPECT_EQ(dst[y * pitch + x], want) << "pitch " << pitch << " row " << y << " byte " << x;
            }
        EXPECT_EQ(dst[3 * pitch], 0xee) << "nothing past the last row, pitch " << pitch;
    }
    gRect = MvLockedRect{8, nullptr};
    gDone = 0;
    EXPECT_EQ(mvRendererDoRenderSample(&r, picture), MV_E_FAIL);
    EXPECT_EQ(gDone, 1) << "a buffer without bits is handed back";
    // Here no buffer is given out at all, so there is none to hand back and the done callback must
    // not run.
    gNoBuffer = true;
    gDone = 0;
    EXPECT_EQ(mvRendererDoRenderSample(&r, picture), MV_E_FAIL);
    EXPECT_EQ(gDone, 0);
    gNoBuffer = false;
    hostMutexDestroy(r.lock);
}

// ---- player -----------------------------------------------------------------------------

TEST_F(MovieTest, InitNeedsTheWindowAndItsLocksAndRunsOnce) {
    EXPECT_EQ(mvInit(), 1) << "no window";
    mvReset();
    ASSERT_EQ(pcRegisterWindowClass(nullptr), 0);
    pcPlatform.window = pcCreateGameWindow(10, nullptr, 640, 480);
    ASSERT_NE(pcPlatform.window, nullptr);
    // Makes the creation of a lock fail though the window is there. The switch is cleared and the
    // player reset before the real start below.
    hostSyncFailCreates = 1;
    EXPECT_EQ(mvInit(), 1) << "a lock cannot be made";
    hostSyncFailCreates = 0;
    mvReset();
    ASSERT_EQ(mvInit(), 0);
    EXPECT_EQ(mvInit(), 1) << "already started";
    EXPECT_FLOAT_EQ(mvPlayer.volume, 1.0f);
    // The window's procedure now passes everything but the graph's message on.
    HostMinMaxInfo info{};
    // info starts as zeros, so the 320 read back shows that the game's own window procedure still
    // answers from behind the player's.
    hostSendMessage(pcPlatform.window, HMSG_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    EXPECT_EQ(info.minTrackWidth, 320);
    // Set by hand, so that FINISHED below is a change made by the message.
    mvPlayer.state = MV_STATE_PLAYING;
    hostSendMessage(pcPlatform.window, MV_GRAPH_MESSAGE, 0, 0);
    EXPECT_EQ(mvGetState(), MV_STATE_FINISHED) << "the graph's message without a graph ends the movie";
}

TEST_F(MovieTest, VolumeInHundredthsOfADecibel) {
    struct Case {
        float gain;
        int32_t volume;
    };
    // The values follow 1000 * log2(gain), so each halving takes off 1000, that is 10 dB: 0.25
    // gives -2000, and 0.9 gives -152. Zero and negative gains have no logarithm and get the floor
    // of -10000.
    const Case cases[] = {{1.0f, 0}, {0.9f, -152}, {0.5f, -1000}, {0.25f, -2000}, {0.0f, -10000}, {-1.0f, -10000}};
    for (const Case& c : cases) EXPECT_EQ(mvVolumeFromGain(c.gain), c.volume) << c.gain;
}

TEST_F(MovieTest, PlayRefusesWhatCannotBeRendered) {
    NEED_MOVIES();
    EXPECT_EQ(mvPlay(movieFiles().plain.c_str()), 1) << "not started";
    startPlayer();
    struct Case {
        const char* name;
        std::string path;
        bool openFails;
    };
    const Case cases[] = {
        {"missing file", c9TempDir() + "/none.mpg", false},
        {"not a movie", writeTemp("junk.mpg", noise(50000, 9)), false},
        {"decoder refuses", movieFiles().plain, true},
    };
    for (const Case& c : cases) {
        // Written on each pass, so the fault acts only on its own row. That row's movie is a good
        // one, so the refusal comes from the decoder.
        hostMovieFaults.openFails = c.openFails;
        EXPECT_EQ(mvPlay(c.path.c_str()), 1) << c.name;
        EXPECT_EQ(mvGetState(), MV_STATE_LOADING) << c.name;
        // A refused play leaves nothing half made: no graph, and no texture marked ready.
        EXPECT_EQ(mvPlayer.graph, nullptr) << c.name;
        EXPECT_FALSE(mvPlayer.textureReady) << c.name;
    }
}

TEST_F(MovieTest, PlaysToTheEndThroughTheStagingSurfaceWithSound) {
    NEED_MOVIES();
    // Without pacing the pictures are not held to 25 a second, so the loop does not have to last
    // as long as the movie.
    mvPaced = false;
    startPlayer();
    openSound();
    for (const std::string& path : {movieFiles().plain, movieFiles().scrambled}) {
        ASSERT_EQ(mvPlay(path.c_str()), 0) << path;
        EXPECT_EQ(mvGetState(), MV_STATE_PLAYING);
        // 320 x 240 in a 512 x 256 texture: the last texel centre bounds the quad.
        EXPECT_EQ(mvPlayer.textureWidth, 512u);
        // Each side goes up to the next power of two: 320 to 512 and 240 to 256.
        EXPECT_EQ(mvPlayer.textureHeight, 256u);
        EXPECT_FLOAT_EQ(mvPlayer.uMax, 319.0f / 512.0f);
        EXPECT_FLOAT_EQ(mvPlayer.vMax, 239.0f / 256.0f);
        EXPECT_TRUE(mvPlayer.graph->audioRendered);
        // The tone reaches the output's null sink while the pictures play.
        EXPECT_GT(drawToEnd(), 1000) << path;
        EXPECT_EQ(mvGetState(), MV_STATE_FINISHED) << path;
        EXPECT_EQ(mvPlayer.framesCopied, 25u) << "every picture reaches the texture once: " << path;
        // The bars are drawn upright over the whole 1024 x 512 render target
        // (the top two thirds are the bars; the bottom rows are not).
        hostGfxClear(HG_CLEAR_TARGET, 0, 1.0f, 0);
        // The movie is over, but its last picture is still in the texture, so this draw after the
        // clear puts that picture alone on the target.
        mvDrawFrame();
        ASSERT_EQ(pcGetRenderWidth(), 1024u);
        ASSERT_EQ(pcGetRenderHeight(), 512u);
        for (int i = 0; i < 7; i++) {
            // The middle of bar i again, now over 1024 pixels: 73 for bar 0 and 950 for bar 6. Row
            // 80 lies in the top two thirds and row 480 below them, so a picture drawn upside down
            // would fail both checks.
            uint32_t x = uint32_t(1024 * (2 * i + 1) / 14);
            EXPECT_TRUE(closeTo(hostGfxReadPixel(hostGfxGetRenderTarget(), x, 80), kBars[i])) << "bar " << i << " " << path;
            EXPECT_FALSE(closeTo(hostGfxReadPixel(hostGfxGetRenderTarget(), x, 480), kBars[i])) << "bar " << i << " " << path;
        }
        // The stop has to release the texture, the staging surface and the queued sound, as the
        // second path starts from what this pass leaves behind.
        mvStop();
        EXPECT_EQ(mvGetState(), MV_STATE_LOADING);
        EXPECT_EQ(mvPlayer.texture, 0u);
        EXPECT_EQ(mvPlayer.buffer.surface, 0u);
        EXPECT_EQ(hostAudioStreamQueued(), 0);
    }
}

TEST_F(MovieTest, ErrorMidStreamEndsTheMovieAfterThePicturesBeforeIt) {
    NEED_MOVIES();
    mvPaced = false;
    startPlayer();
    hostMovieFaults.failAtFrame = 6;
    ASSERT_EQ(mvPlay(movieFiles().plain.c_str()), 0);
    drawToEnd();
    EXPECT_EQ(mvGetState(), MV_STATE_FINISHED);
    EXPECT_EQ(mvPlayer.framesCopied, 5u);
    mvStop();
}

// The hand-over of the one buffer between a decoding thread and the main
// thread, without a decoder: pictures of one colour each.
TEST_F(MovieTest, StagingSurfaceHandsEachPictureOverOnceAndAStopFreesABlockedWriter) {
    startPlayer();
    // These are the player's own callbacks, so the test thread plays the decoder's part when it
    // calls the renderer and the main thread's part when it draws.
    MemRenderer r{hostMutexCreate(), mvRendererGetBuffer, mvRendererDone, nullptr};
    MvMediaType t{MV_MEDIATYPE_VIDEO, MV_SUBTYPE_RGB32, MV_FORMAT_VIDEOINFO, true, 8, 4};
    ASSERT_EQ(mvRendererSetMediaType(&r, &t), MV_S_OK);
    // The media type is set first, because it notes the size and pixel format the texture is made
    // for.
    ASSERT_EQ(mvTextureSetup(), 0);
    mvPlayer.state = MV_STATE_PLAYING;
    mvSetRect(0, 0, 16, 16);
    auto picture = [](uint32_t colour) { return std::vector<uint32_t>(8 * 4, colour); };
    const uint32_t colours[3] = {0xff102030u, 0xff405060u, 0xff708090u};
    for (uint32_t colour : colours) {
        std::vector<uint32_t> p = picture(colour);
        ASSERT_EQ(mvRendererDoRenderSample(&r, reinterpret_cast<const uint8_t*>(p.data())), MV_S_OK);
        // The semaphore counts the one buffer as free or taken. A write takes it from 1 to 0, and
        // the draw that copies the picture to the texture puts it back to 1, so a second write
        // before a draw would block.
        EXPECT_EQ(hostSemaphoreCount(mvPlayer.buffer.freeSlot), 0) << "the writer waits for the main thread";
        mvDrawFrame();
        EXPECT_EQ(hostSemaphoreCount(mvPlayer.buffer.freeSlot), 1);
        EXPECT_EQ(hostGfxReadPixel(hostGfxTextureSurface(mvPlayer.texture, 0), 3, 2), colour);
    }
    EXPECT_EQ(mvPlayer.framesCopied, 3u);
    // No new picture: the texture keeps the last one.
    mvDrawFrame();
    EXPECT_EQ(mvPlayer.framesCopied, 3u);
    EXPECT_EQ(hostGfxReadPixel(hostGfxTextureSurface(mvPlayer.texture, 0), 0, 0), colours[2]);

    // A lost device takes the texture; the reset refills it from the staging surface.
    grOnDeviceLostRun();
    EXPECT_EQ(mvPlayer.texture, 0u);
    grOnDeviceResetRun();
    ASSERT_NE(mvPlayer.texture, 0u);
    EXPECT_EQ(hostGfxReadPixel(hostGfxTextureSurface(mvPlayer.texture, 0), 7, 3), colours[2]);

    // A writer with a picture the main thread never takes, then a second one:
    // the stop frees it without letting it write.
    std::atomic<int> results[2] = {{1}, {1}};
    // Both results start at 1, which stands for a call not yet returned. The first write finds the
    // slot free and returns; the second has to wait, as nobody draws.
    std::thread writer([&] {
        std::vector<uint32_t> a = picture(0xff111111u), b = picture(0xff222222u);
        results[0] = mvRendererDoRenderSample(&r, reinterpret_cast<const uint8_t*>(a.data()));
        results[1] = mvRendererDoRenderSample(&r, reinterpret_cast<const uint8_t*>(b.data()));
    });
    while (results[0].load() == 1) std::this_thread::yield();
    EXPECT_EQ(results[0].load(), MV_S_OK);
    // The second write may already be blocked or not yet begun when this runs; in both cases it
    // must return MV_E_FAIL.
    mvTextureTeardown();
    // If the teardown left the writer blocked, this join would never return. The lock is destroyed
    // only after it, when no other thread can still be using the renderer.
    writer.join();
    EXPECT_EQ(results[1].load(), MV_E_FAIL);
    EXPECT_FALSE(mvPlayer.textureReady);
    EXPECT_EQ(mvPlayer.buffer.surface, 0u);
    EXPECT_EQ(mvRendererDoRenderSample(&r, reinterpret_cast<const uint8_t*>(picture(1).data())), MV_E_FAIL)
        << "no buffer once stopped";
    hostMutexDestroy(r.lock);
}

TEST_F(MovieTest, SetupOpeningBandsTheRenderSize) {
    startPlayer();
    ASSERT_EQ(pcGetRenderWidth(), 1024u);
    ASSERT_EQ(pcGetRenderHeight(), 512u);
    mvSetupOpening();
    EXPECT_FLOAT_EQ(mvPlayer.volume, 0.9f);
    EXPECT_FLOAT_EQ(mvPlayer.left, 0.0f);
    EXPECT_FLOAT_EQ(mvPlayer.top, 85.0f) << "512 / 6 truncated";
    EXPECT_FLOAT_EQ(mvPlayer.right, 1024.0f);
    // The band leaves the same 85 rows free below as above: 512 - 85 = 427.
    EXPECT_FLOAT_EQ(mvPlayer.bottom, 427.0f);
}

// ---- the opening movie --------------------------------------------------------------------

TEST_F(MovieTest, OpeningMovieMissingIsSkipped) {
    startPlayer();
    // The empty name makes the folder with its dat directory but puts no movie in it.
    installWith("");
    mvSetupOpening();
    mvPlayOpening();
    EXPECT_EQ(mvGetState(), MV_STATE_LOADING);
    EXPECT_EQ(mvPlayer.graph, nullptr);
    // A missing movie is no reason to leave the program, so the flag for that stays at 0.
    EXPECT_EQ(pcPlatform.leaveLoop, 0);
}

TEST_F(MovieTest, OpeningMoviePlaysToItsEnd) {
    NEED_MOVIES();
    mvPaced = false;
    startPlayer();
    installWith(movieFiles().scrambled);
    mvSetupOpening();
    mvPlayOpening();
    // The count can still be read after the stop, while the graph is gone and the state is back at
    // LOADING.
    EXPECT_EQ(mvPlayer.framesCopied, 25u);
    EXPECT_EQ(mvGetState(), MV_STATE_LOADING) << "stopped and released";
    EXPECT_EQ(mvPlayer.graph, nullptr);
    EXPECT_EQ(pcPlatform.leaveLoop, 0);
}

TEST_F(MovieTest, OpeningMovieEndsAtAPadPress) {
    NEED_MOVIES();
    // Pacing stays on in this test: let loose, the movie might run out before the press ends it,
    // and the count below would prove nothing.
    startPlayer();
    installWith(movieFiles().plain);
    pcSettingsDefaults();
    pcCtrlDefaults(pcSettingsRecord());
    // The keyboard is added before padInit so that it is there when the input starts. The updates
    // that follow run with no key down, so the Return set after them is a new press.
    HostScriptDevice* kb = hostScriptAddKeyboard(hostSysKeyboardGuid);
    padInit();
    for (int i = 0; i < 4; i++) padUpdateAll();
    kb->keys[0x1c] = 0x80;  // Return: Cross on pad 0, seen at the loop's first pad update
    mvSetupOpening();
    mvPlayOpening();
    EXPECT_LE(mvPlayer.framesCopied, 2u) << "paced at 25 a second, the movie had barely begun";
    EXPECT_EQ(mvGetState(), MV_STATE_LOADING);
    EXPECT_EQ(mvPlayer.graph, nullptr);
}

TEST_F(MovieTest, OpeningMovieSkippedWhileButtonsAreCaptured) {
    NEED_MOVIES();
    startPlayer();
    installWith(movieFiles().plain);
    padInput.captured = 1u << 14;  // a button the capture collected (a binding screen's)
    mvPlayOpening();
    // The other opening tests end in LOADING; NEVER shows that no play was even tried here. The
    // captured button is used up by the call, so the capture reads 0 afterwards.
    EXPECT_EQ(mvGetState(), MV_STATE_NEVER);
    EXPECT_EQ(padCaptureGet(), 0u);
}

TEST_F(MovieTest, ClosingTheWindowDuringTheOpeningMovieEndsTheProgramAfterIt) {
    NEED_MOVIES();
    startPlayer();
    installWith(movieFiles().plain);
    // Queued before the movie starts, so the opening's own message loop is what finds it. The
    // movie is still stopped and its graph released, and leaveLoop carries the request on to the
    // caller.
    hostHeadlessPushMessage(HMSG_CLOSE, 0, 0);
    mvPlayOpening();
    EXPECT_EQ(mvGetState(), MV_STATE_LOADING);
    EXPECT_EQ(mvPlayer.graph, nullptr);
    EXPECT_EQ(pcPlatform.leaveLoop, 1);
}

}  // namespace
