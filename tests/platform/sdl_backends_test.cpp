// The SDL window and sound back ends for real: the window under a display
// (CI runs a virtual one; skipped only when none is there) and sound output
// through SDL's drivers, which need no display.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/window.h"
#include "support/reset.h"

namespace {

intptr_t quietProc(HostWindow* w, uint32_t m, uintptr_t wp, intptr_t lp) { return hostDefWindowProc(w, m, wp, lp); }

constexpr uint32_t kWhite = 0xffffffffu, kBlack = 0xff000000u;

struct SdlWindow : ::testing::Test {
    void SetUp() override {
        c9Reset();
        if (hostWindowBackendSelect(HOST_BACKEND_SDL) != HOST_BACKEND_SDL) GTEST_SKIP() << "no display";
        ASSERT_EQ(hostRegisterClass("c9 window test", quietProc), 0);
        window = hostCreateWindow("c9 window test", "window test", HWS_CAPTION_SYSMENU_MINMAX | HWS_VISIBLE, 0, 640, 480);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { c9Reset(); }
    void show() {
        HostMsg m;
        while (hostPeekMessage(&m)) hostDispatchMessage(&m);
        hostWindowShowPixels(window, picture.data(), 640, 480);
    }
    uint32_t pixel(int x, int y) {
        uint32_t p = 0;
        EXPECT_TRUE(hostSdlWindowPixel(window, x, y, &p)) << x << "," << y;
        return p;
    }
    HostWindow* window = nullptr;
    std::vector<uint32_t> picture = std::vector<uint32_t>(640 * 480, kWhite);
};

// Captures what a call writes on standard error.
template <class F>
std::string stderrOf(F f) {
    char path[] = "/tmp/c9stderr.XXXXXX";
    int fd = mkstemp(path);
    int saved = dup(2);
    dup2(fd, 2);
    f();
    dup2(saved, 2);
    close(saved);
    std::string text;
    char buf[512];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fd);
    unlink(path);
    return text;
}

}  // namespace

TEST_F(SdlWindow, AWindowShowsThePictureWhole) {
    int w = 0, h = 0;
    ASSERT_TRUE(hostSdlWindowSize(window, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    show();
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {320, 240}}) EXPECT_EQ(pixel(x, y), kWhite) << x << "," << y;
    // Placed where the game put it, with no room kept for a frame the
    // desktop draws itself: on a screen of the game's size the picture fills it.
    hostSetWindowPos(window, 0, 0, 0, 0, 0, HSWP_NOSIZE | HSWP_NOZORDER);
    int x = -1, y = -1;
    ASSERT_TRUE(hostSdlWindowPosition(window, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(SdlWindow, FullScreenCoversTheScreenAndKeepsTheAspect) {
    int sw = 0, sh = 0;
    hostScreenSize(&sw, &sh);
    hostSetWindowStyle(window, HWS_POPUP | HWS_VISIBLE);
    int w = 0, h = 0;
    ASSERT_TRUE(hostSdlWindowSize(window, &w, &h));
    EXPECT_EQ(w, sw);
    EXPECT_EQ(h, sh);
    show();
    const HostRect fit = hostFitPicture(640, 480, w, h);
    EXPECT_EQ(pixel((fit.left + fit.right) / 2, (fit.top + fit.bottom) / 2), kWhite);
    EXPECT_EQ(pixel(fit.left, fit.top), kWhite);
    EXPECT_EQ(pixel(fit.right - 1, fit.bottom - 1), kWhite);
    // The bars, where the screen's shape leaves any, stay black.
    if (fit.left > 0) {
        EXPECT_EQ(pixel(fit.left - 1, h / 2), kBlack);
        EXPECT_EQ(pixel(fit.right, h / 2), kBlack);
    }
    if (fit.top > 0) {
        EXPECT_EQ(pixel(w / 2, fit.top - 1), kBlack);
        EXPECT_EQ(pixel(w / 2, fit.bottom), kBlack);
    }
    // Back to a window of the game's size.
    hostSetWindowStyle(window, HWS_CAPTION_SYSMENU_MINMAX | HWS_VISIBLE);
    ASSERT_TRUE(hostSdlWindowSize(window, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

TEST(SdlSound, TheDummyDriverPlaysAndNoDeviceIsQuiet) {
    c9Reset();
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hostAudioBackendSelect(HOST_AUDIO_SDL);
    HostAudioFormat got{};
    std::string said = stderrOf([&] { EXPECT_EQ(hostAudioOpen(48000, &got), 0); });
    EXPECT_EQ(said, "");
    EXPECT_EQ(got.rate, 48000);
    EXPECT_EQ(got.channels, 2);
    EXPECT_EQ(hostAudioIsOpen(), 1);
    hostAudioClose();
    EXPECT_EQ(hostAudioIsOpen(), 0);
    // A driver that is not there, and the sound-card driver on a machine that
    // may have no card: a refusal (or a device), and not a word on stderr.
    for (const char* driver : {"c9-no-such-driver", "alsa"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        int opened = -1;
        said = stderrOf([&] { opened = hostAudioOpen(48000, &got); });
        EXPECT_EQ(said, "") << driver;
        if (std::string(driver) != "alsa") {
            EXPECT_NE(opened, 0) << driver;
        }
        hostAudioClose();
    }
    if (saved.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    c9Reset();
}
