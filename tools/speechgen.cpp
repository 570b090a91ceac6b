#include "speechgen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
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

bool speechBuild(const SpeechTools& t, int language, const std::map<uint32_t, std::string>& clips,
                 std::vector<PackBytes>& files, std::string* why) {
    files.assign(SPEECH_ARCHIVE_FILES, PackBytes());
    std::vector<std::pair<uint32_t, std::string>> list(clips.begin(), clips.end());
    for (const auto& c : list)
        if (c.first < SPEECH_CLIP_BASE || c.first >= SPEECH_CLIP_BASE + SPEECH_ARCHIVE_FILES)
            return fail(why, "clip " + std::to_string(c.first) + " lies outside the speech archive");
    std::vector<std::vector<int16_t>> pcm(list.size());
    std::vector<std::string> errors(list.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int j = 0; j < std::max(1, t.jobs); j++)
        pool.emplace_back([&, j] {
            const std::string work = t.workDir + "/say" + std::to_string(language) + "_" + std::to_string(j);
            for (size_t i; (i = next++) < list.size();) speechSay(t, language, list[i].second, work, pcm[i], &errors[i]);
        });
    for (std::thread& th : pool) th.join();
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
