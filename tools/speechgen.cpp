#include "speechgen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "adxgen.h"
#include "commentary/speechclips.h"

namespace {

constexpr uint32_t kBlockSamples = 32;
constexpr uint32_t kGap = 2 * kBlockSamples;  // silence between clips in the one encoded stream
constexpr int16_t kQuiet = 300;               // below this a clip's ends count as silence
constexpr double kPeak = 0.7;                 // every clip's peak, of full scale
constexpr uint32_t kMaxSamples = (SPEECH_CLIP_MAX_BYTES - 36) / 18 * kBlockSamples;

bool fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}
std::string quoted(const std::string& s) { return "'" + s + "'"; }
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The 16-bit mono samples of a WAV file, each chunk's length checked.
bool wavMono(const PackBytes& w, std::vector<int16_t>& out, uint32_t& rate) {
    if (w.size() < 12 || std::string(w.begin(), w.begin() + 4) != "RIFF" || std::string(w.begin() + 8, w.begin() + 12) != "WAVE")
        return false;
    bool fmt = false;
    for (size_t at = 12; at + 8 <= w.size();) {
        const std::string id(w.begin() + long(at), w.begin() + long(at) + 4);
        uint32_t len = le32(&w[at + 4]);
        // The speech tool writes to a pipe and leaves the data length open.
        if (id == "data" && (len == 0 || len == 0xFFFFFFFF || len > w.size() - at - 8)) len = uint32_t(w.size() - at - 8);
        if (len > w.size() - at - 8) return false;
        if (id == "fmt ") {
            if (len < 16 || (w[at + 8] | w[at + 9] << 8) != 1 || (w[at + 10] | w[at + 11] << 8) != 1 ||
                (w[at + 22] | w[at + 23] << 8) != 16)
                return false;
            rate = le32(&w[at + 12]);
            fmt = true;
        } else if (id == "data" && fmt) {
            out.resize(len / 2);
            for (size_t i = 0; i < out.size(); i++) out[i] = int16_t(uint16_t(w[at + 8 + 2 * i] | w[at + 9 + 2 * i] << 8));
            return rate > 0;
        }
        at += 8 + len + (len & 1);
    }
    return false;
}

// The speech library's own calls, opened at run time (the tools need no
// headers of it): the clips are spoken inside worker processes instead of by
// one speech-tool process per clip, whose start-up was nearly all of a
// language's time. The library keeps one voice per process, hence processes.
// A voice asked for by its properties; only the language is set, as the
// speech tool asks for a voice it does not find by name.
struct SpeechLibVoice {
    const char* name;
    const char* languages;
    const char* identifier;
    uint8_t gender, age, variant, unused;
    int score;
    void* spare;
};
struct SpeechLib {
    int (*initialize)(int output, int bufferMs, const char* path, int options);
    void (*setSynthCallback)(int (*collect)(short* samples, int count, void* events));
    int (*setVoiceByName)(const char* name);
    int (*setVoiceByProperties)(SpeechLibVoice* voice);
    int (*setParameter)(int parameter, int value, int relative);
    int (*synth)(const void* text, size_t size, unsigned position, int positionType, unsigned endPosition,
                 unsigned flags, unsigned* uniqueId, void* userData);
};
constexpr int kLibSynchronous = 2;     ///< samples go to the callback; a call returns when spoken
constexpr int kLibDontExit = 0x8000;   ///< a failed start is answered, not exited on
constexpr int kLibRate = 1;            ///< words per minute
constexpr int kLibPitch = 3;           ///< 0..99
constexpr int kLibByCharacter = 1;     ///< the start position counts characters
constexpr unsigned kLibUtf8 = 1;       ///< the text's encoding
constexpr unsigned kLibEndPause = 0x1000;  ///< the pause after the last sentence, as the speech tool speaks it
constexpr uint32_t kLibFailed = 0xFFFFFFFF;  ///< a worker's record of a clip it could not speak

std::vector<int16_t>* gLibOut;
int libCollect(short* samples, int count, void*) {
    if (samples && count > 0) gLibOut->insert(gLibOut->end(), samples, samples + count);
    return 0;
}

template <typename F>
bool libSym(void* h, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(h, name));
    return f != nullptr;
}
bool libOpen(SpeechLib& l) {
    void* h = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
    return h && libSym(h, "espeak_Initialize", l.initialize) && libSym(h, "espeak_SetSynthCallback", l.setSynthCallback) &&
           libSym(h, "espeak_SetVoiceByName", l.setVoiceByName) &&
           libSym(h, "espeak_SetVoiceByProperties", l.setVoiceByProperties) && libSym(h, "espeak_SetParameter", l.setParameter) &&
           libSym(h, "espeak_Synth", l.synth);
}

void put32(FILE* f, uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

// Clips spoken one after the other by one child. The library carries a
// little of one text's timing into the next, so a clip may sound a shade
// different after other clips: the runs are fixed by the list alone (never
// by the number of jobs) so the archive is the same however it is made.
constexpr size_t kLibRun = 32;

// Clips [first, end) spoken in a child process into `path`: per clip its
// sample count and the samples, or kLibFailed, a length and why.
int libSpeakRun(const SpeechLib& l, int rate, const std::vector<std::pair<uint32_t, std::string>>& list, size_t first,
                size_t end, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 1;
    std::vector<int16_t> raw, pcm;
    gLibOut = &raw;
    for (size_t i = first; i < end; i++) {
        const std::string& text = list[i].second;
        std::string why;
        raw.clear();
        bool ok = l.synth(text.c_str(), text.size() + 1, 0, kLibByCharacter, 0, kLibUtf8 | kLibEndPause, nullptr,
                          nullptr) == 0;
        if (!ok) why = "the speech library did not say \"" + text + "\"";
        else ok = speechShape(raw, uint32_t(rate), text, pcm, &why);
        if (ok) {
            put32(f, uint32_t(pcm.size()));
            std::fwrite(pcm.data(), sizeof pcm[0], pcm.size(), f);  // this machine's order: read back here
        } else {
            put32(f, kLibFailed);
            put32(f, uint32_t(why.size()));
            std::fwrite(why.data(), 1, why.size(), f);
        }
    }
    return std::fclose(f) == 0 ? 0 : 1;
}

// Reads what libSpeakRun wrote for clips [first, end); false when a record is
// cut short or one is missing.
bool libReadRun(const std::string& path, size_t first, size_t end, std::vector<std::vector<int16_t>>& pcm,
                std::vector<std::string>& errors) {
    PackBytes b;
    const bool read = packReadFile(path, b);
    std::remove(path.c_str());
    if (!read) return false;
    size_t at = 0;
    for (size_t i = first; i < end; i++) {
        if (b.size() - at < 4) return false;
        const uint32_t n = le32(&b[at]);
        at += 4;
        if (n == kLibFailed) {
            if (b.size() - at < 4 || le32(&b[at]) > b.size() - at - 4) return false;
            const size_t len = le32(&b[at]);
            errors[i].assign(b.begin() + long(at + 4), b.begin() + long(at + 4 + len));
            at += 4 + len;
        } else {
            if (uint64_t(n) * 2 > b.size() - at) return false;
            pcm[i].resize(n);
            std::memcpy(pcm[i].data(), &b[at], size_t(n) * 2);
            at += size_t(n) * 2;
        }
    }
    return at == b.size();
}

// Speaks every clip through the library: the voice made ready once, then runs
// of kLibRun clips, each by a child forked from that one state, up to `jobs`
// at a time. False (nothing spoken) when the library cannot be opened or
// started, or a child fails to report; a clip it could not speak gives its
// error.
bool libSpeakAll(const SpeechTools& t, int language, const std::vector<std::pair<uint32_t, std::string>>& list,
                 std::vector<std::vector<int16_t>>& pcm, std::vector<std::string>& errors) {
    SpeechLib l{};
    if (!libOpen(l)) return false;
    const int rate = l.initialize(kLibSynchronous, 0, nullptr, kLibDontExit);
    SpeechLibVoice voice{};
    voice.languages = speechVoice(language);
    if (rate <= 0 || (l.setVoiceByName(voice.languages) != 0 && l.setVoiceByProperties(&voice) != 0) ||
        l.setParameter(kLibRate, 165, 0) != 0 || l.setParameter(kLibPitch, 45, 0) != 0)
        return false;
    l.setSynthCallback(libCollect);
    const std::string base = t.workDir + "/run" + std::to_string(language) + "_";
    const size_t jobs = size_t(std::max(1, t.jobs)), runs = (list.size() + kLibRun - 1) / kLibRun;
    size_t running = 0;
    bool reported = true;
    std::fflush(nullptr);
    auto reap = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        reported = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && reported;
        running--;
    };
    for (size_t r = 0; r < runs && reported; r++) {
        if (running == jobs) reap();
        const size_t first = r * kLibRun, end = std::min(list.size(), first + kLibRun);
        const pid_t pid = fork();
        if (pid == 0) _exit(libSpeakRun(l, rate, list, first, end, base + std::to_string(r)));
        if (pid < 0) reported = false;
        else running++;
    }
    while (running) reap();
    for (size_t r = 0; r < runs; r++) {
        const size_t first = r * kLibRun, end = std::min(list.size(), first + kLibRun);
        if (!libReadRun(base + std::to_string(r), first, end, pcm, errors)) reported = false;
    }
    return reported;
}
}  // namespace

const char* speechVoice(int language) {
    static const char* const kVoices[5] = {"en-gb", "fr-fr", "de", "it", "es"};
    return language >= 0 && language < 5 ? kVoices[language] : "en-gb";
}

std::vector<int16_t> speechResample(const std::vector<int16_t>& in, uint32_t from, uint32_t to) {
    if (from == to || in.empty() || from == 0 || to == 0) return in;
    constexpr int kTaps = 16;
    // Output sample i sits at input position i * from / to: its fraction
    // takes one of `to / gcd` values, so each phase's kernel is made once.
    uint32_t a = from, b = to;
    while (b) a = std::exchange(b, a % b);
    const uint32_t up = to / a, down = from / a;
    if (up > 4096) return in;
    const double cut = std::min(1.0, double(to) / from) * 0.95;
    std::vector<double> kernel(size_t(up) * 2 * kTaps);
    for (uint32_t p = 0; p < up; p++)
        for (int j = 0; j < 2 * kTaps; j++) {
            const double x = double(p) / up + kTaps - 1 - j;  // distance from input sample c - kTaps + 1 + j
            const double s = x == 0 ? cut : std::sin(M_PI * cut * x) / (M_PI * x);
            kernel[size_t(p) * 2 * kTaps + size_t(j)] = s * (0.5 + 0.5 * std::cos(M_PI * x / kTaps));  // Hann
        }
    const size_t n = size_t(uint64_t(in.size()) * up / down);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; i++) {
        const uint64_t pos = uint64_t(i) * down;  // in 1/up input samples
        const long c = long(pos / up);
        const double* k = &kernel[size_t(pos % up) * 2 * kTaps];
        double acc = 0;
        for (int j = 0; j < 2 * kTaps; j++) {
            const long at = c - kTaps + 1 + j;
            if (at >= 0 && at < long(in.size())) acc += in[size_t(at)] * k[j];
        }
        out[i] = int16_t(std::lround(std::clamp(acc, -32768.0, 32767.0)));
    }
    return out;
}

bool speechShape(const std::vector<int16_t>& raw, uint32_t rate, const std::string& text, std::vector<int16_t>& pcm,
                 std::string* why) {
    if (rate == 0) return fail(why, "the speech tool gave no rate for \"" + text + "\"");
    size_t a = 0, b = raw.size();
    while (a < b && std::abs(int(raw[a])) < kQuiet) a++;
    while (b > a && std::abs(int(raw[b - 1])) < kQuiet) b--;
    if (a == b) return fail(why, "the speech tool said nothing for \"" + text + "\"");
    // A little air either side, so no word starts or ends in a click.
    a = a > rate / 100 ? a - rate / 100 : 0;
    b = std::min(raw.size(), b + rate / 50);
    pcm = speechResample(std::vector<int16_t>(raw.begin() + long(a), raw.begin() + long(b)), rate, SPEECH_RATE);
    int peak = 1;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
    const double gain = kPeak * 32767.0 / peak;
    for (int16_t& s : pcm) s = int16_t(std::lround(s * gain));
    const size_t fade = std::min<size_t>(pcm.size() / 2, SPEECH_RATE / 200);  // 5 ms in and out
    for (size_t i = 0; i < fade; i++) {
        pcm[i] = int16_t(pcm[i] * double(i) / fade);
        pcm[pcm.size() - 1 - i] = int16_t(pcm[pcm.size() - 1 - i] * double(i) / fade);
    }
    if (pcm.size() > kMaxSamples) return fail(why, "\"" + text + "\" is longer than a speech buffer");
    return true;
}

bool speechSay(const SpeechTools& t, int language, const std::string& text, const std::string& work,
               std::vector<int16_t>& pcm, std::string* why) {
    if (t.espeak.find('\'') != std::string::npos || work.find('\'') != std::string::npos)
        return fail(why, "a path with a quote");
    // The text goes by file: no shell ever reads it.
    const std::string txt = work + ".txt", wav = work + ".wav";
    if (!packWriteFile(txt, PackBytes(text.begin(), text.end()))) return fail(why, "cannot write " + txt);
    const std::string cmd = quoted(t.espeak) + " -v " + speechVoice(language) + " -s 165 -p 45 -w " + quoted(wav) +
                            " -f " + quoted(txt) + " 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    PackBytes bytes;
    const bool read = rc == 0 && packReadFile(wav, bytes);
    std::remove(txt.c_str());
    std::remove(wav.c_str());
    std::vector<int16_t> raw;
    uint32_t rate = 0;
    if (!read || !wavMono(bytes, raw, rate)) return fail(why, "the speech tool did not say \"" + text + "\"");
    return speechShape(raw, rate, text, pcm, why);
}

bool speechBuild(const SpeechTools& t, int language, const std::map<uint32_t, std::string>& clips,
                 std::vector<PackBytes>& files, std::string* why) {
    files.assign(SPEECH_ARCHIVE_FILES, PackBytes());
    std::vector<std::pair<uint32_t, std::string>> list(clips.begin(), clips.end());
    for (const auto& c : list)
        if (c.first < SPEECH_CLIP_BASE || c.first >= SPEECH_CLIP_BASE + SPEECH_ARCHIVE_FILES)
            return fail(why, "clip " + std::to_string(c.first) + " lies outside the speech archive");
    std::vector<std::vector<int16_t>> pcm(list.size());
    std::vector<std::string> errors(list.size());
    // Through the library when it opens; else one speech-tool run per clip.
    if (!libSpeakAll(t, language, list, pcm, errors)) {
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        for (int j = 0; j < std::max(1, t.jobs); j++)
            pool.emplace_back([&, j] {
                const std::string work = t.workDir + "/say" + std::to_string(language) + "_" + std::to_string(j);
                for (size_t i; (i = next++) < list.size();) speechSay(t, language, list[i].second, work, pcm[i], &errors[i]);
            });
        for (std::thread& th : pool) th.join();
    }
    for (const std::string& e : errors)
        if (!e.empty()) return fail(why, e);
    // One stream: each clip on a block boundary after two silent blocks.
    std::vector<int16_t> all;
    std::vector<uint32_t> at(list.size());
    for (size_t i = 0; i < list.size(); i++) {
        all.resize(all.size() + kGap, 0);
        at[i] = uint32_t(all.size());
        all.insert(all.end(), pcm[i].begin(), pcm[i].end());
        all.resize((all.size() + kBlockSamples - 1) / kBlockSamples * kBlockSamples, 0);
    }
    all.resize(all.size() + kGap, 0);
    PackBytes one;
    if (!adxEncode(t.ffmpeg, t.workDir + "/speech" + std::to_string(language), all, SPEECH_RATE, 1, 0, 0, one, why))
        return false;
    for (size_t i = 0; i < list.size(); i++) {
        PackBytes& f = files[list[i].first - SPEECH_CLIP_BASE];
        f = adxSlice(one, at[i], uint32_t(pcm[i].size()));
        if (f.empty()) return fail(why, "the encoded speech is shorter than its clips");
        if (f.size() > SPEECH_CLIP_MAX_BYTES) return fail(why, "\"" + list[i].second + "\" is longer than a speech buffer");
    }
    return true;
}
