/*
 * Builds short sounds from formulas, filters and seeded noise. synthRender is the way in: it seeds
 * the noise, has renderRaw compute the chosen recipe as unscaled doubles, blends the loop point
 * where one is asked for, and scales the peak to the requested level. The recipes share no state
 * apart from the one noise generator, whose draws follow in a fixed order, so an extra draw
 * changes everything after it. Their loudness in renderRaw matters only between parts of the same
 * sound, because the scaling comes last.
 */
#include "soundsynth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Deterministic noise: a 32-bit linear congruential step.
struct Noise {
    // The whole state of the generator; copying a Noise would repeat its sequence.
    uint32_t s;
    double next() {  // -1..1
        s = s * 1664525u + 1013904223u;
        return double(int32_t(s)) / 2147483648.0;
    }
    // Stays below 1, so int(unit() * 4) gives 0..3.
    double unit() { return 0.5 * (next() + 1.0); }  // 0..1
};

// A two-pole resonator (band pass, peak gain about 1) and a one-pole low pass.
struct BandPass {
    // The coefficients come from set; y1 to x2 hold the last two outputs and inputs. Until set is
    // called the output is 0.
    double b0 = 0, a1 = 0, a2 = 0, y1 = 0, y2 = 0, x1 = 0, x2 = 0;
    // Changes only the coefficients and keeps the history, so a filter can be retuned in
    // mid-sound. A higher q narrows the band and rings longer.
    void set(double freq, double q, double rate) {
        double w = 2 * kPi * freq / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    // The difference x - x2 removes any constant offset. The older values must be moved before the
    // newer ones replace them.
    double run(double x) {
        double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};
struct LowPass {
    double k = 1, y = 0;
    // The share of the distance to the input covered per sample: 2000 Hz at a rate of 22050 gives
    // about 0.43. The initial k of 1 passes the input unchanged.
    void set(double freq, double rate) { k = 1 - std::exp(-2 * kPi * freq / rate); }
    double run(double x) { return y += (x - y) * k; }
};

// Formants of the vowels the crowd sings and shouts (Hz).
const double kVowels[5][3] = {{800, 1200, 2500}, {500, 1800, 2500}, {500, 850, 2400}, {320, 750, 2300}, {600, 1400, 2400}};

// per is the time in seconds after which about 37 percent is left.
double decay(double t, double per) { return std::exp(-t / per); }

// One rendered sound before normalising, of count (+ tail) samples.
void renderRaw(const SynthParams& p, Noise& n, double rate, uint32_t count, std::vector<double>& v) {
    // For a looped sound count already includes the extra fade, so envelopes based on len stretch
    // over that tail too.
    const double len = count / rate;
    auto at = [&](uint32_t i) { return double(i) / rate; };
    switch (p.recipe) {
        case SYN_RISE:
        case SYN_FALL: {  // two tones a fifth apart, each a soft-edged sine with one overtone
            // With a at 600 the rise goes from 600 to 900 and the fall from 600 to 400. Sounds
            // under 0.27 seconds change tone after a third of their length, so both tones still
            // fit.
            const double f0 = p.a, f1 = p.recipe == SYN_RISE ? p.a * 1.5 : p.a / 1.5, split = std::min(0.09, len / 3);
            double ph = 0;
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i), f = t < split ? f0 : f1, e = decay(t < split ? t : t - split, 0.12);
                // Adding up the phase keeps the wave continuous when f changes; computing it from
                // t would jump at the split.
                ph += 2 * kPi * f / rate;
                v[i] = e * std::min(1.0, t / 0.003) * (std::sin(ph) + 0.25 * std::sin(2 * ph));
            }
            break;
        }
        case SYN_TICK:
        case SYN_KEY: {  // a resonant click
            BandPass bp;
            bp.set(p.a, p.recipe == SYN_TICK ? 12 : 5, rate);
            for (uint32_t i = 0; i < count; i++) {
                // Two milliseconds of noise and one unit pulse strike the filter, which then rings
                // by itself. The tick's higher q makes it ring longer than the key.
                double t = at(i), x = (t < 0.002 ? n.next() : 0) + (i == 0 ? 1.0 : 0);
                v[i] = bp.run(x) * 8 + 0.3 * decay(t, 0.015) * std::sin(2 * kPi * p.a * t);
            }
            break;
        }
        case SYN_CHIME:
        case SYN_BELL: {  // inharmonic bell partials; the chime rings two notes
            static const double kPartials[4][2] = {{1.0, 1.0}, {2.0, 0.5}, {2.76, 0.35}, {5.4, 0.15}};
            // The bell's second strike lies beyond the end and so never sounds. The chime's comes
            // at 0.8 of the pitch: 1000 is followed by 800.
            const double second = p.recipe == SYN_CHIME ? std::min(0.25, len / 3) : len + 1;
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i), s = 0;
                for (int k = 0; k < 4; k++) {
                    // Higher partials die sooner: the time constants run 0.5, 0.25, 0.17 and 0.125
                    // seconds.
                    s += kPartials[k][1] * decay(t, 0.5 / (1 + k)) * std::sin(2 * kPi * p.a * kPartials[k][0] * t);
                    if (t >= second)
                        s += kPartials[k][1] * decay(t - second, 0.6 / (1 + k)) *
                             std::sin(2 * kPi * p.a * 0.8 * kPartials[k][0] * (t - second));
                }
                v[i] = s * std::min(1.0, t / 0.002);
            }
            break;
        }
        case SYN_BUZZ: {  // a low square, band-limited by a low pass
            LowPass lp;
            lp.set(2000, rate);
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i), sq = std::sin(2 * kPi * p.a * t) >= 0 ? 1 : -1;
                // Full level for 70 percent of the length, then a straight fade to 0.
                v[i] = lp.run(sq) * (t < len * 0.7 ? 1 : std::max(0.0, (len - t) / (len * 0.3)));
            }
            break;
        }
        case SYN_SWOOSH: {
            BandPass bp;
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i), f = p.a + (p.b - p.a) * t / len;
                // Retuned every 32 samples, which saves most of the sine and cosine work. Sample 0
                // is among them, so the filter is set before its first use.
                if (i % 32 == 0) bp.set(f, 2, rate);
                v[i] = bp.run(n.next()) * std::sin(kPi * t / len);
            }
            break;
        }
        case SYN_THUMP:
        case SYN_KICK: {  // a falling sine under a short filtered noise slap
            double ph = 0;
            BandPass slap;
            slap.set(p.b, 1.5, rate);
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i);
                // The pitch starts at three times a and drops towards a: 60 begins at 180 and is
                // near 104 after 15 milliseconds.
                ph += 2 * kPi * (p.a + 2 * p.a * decay(t, 0.015)) / rate;
                v[i] = decay(t, p.recipe == SYN_KICK ? 0.04 : 0.12) * std::sin(ph) +
                       (p.recipe == SYN_KICK ? 1.5 : 0.3) * slap.run(n.next() * decay(t, 0.006));
            }
            break;
        }
        case SYN_WHISTLE: {  // a pea whistle: a tone near 3 kHz whose pea rattles it (a) times a second
            BandPass breath;
            breath.set(p.b, 8, rate);
            double ph = 0;
            for (uint32_t i = 0; i < count; i++) {
                // The same slow wave moves both pitch, by 3 percent either way, and loudness,
                // between 0.5 and 1.
                double t = at(i), trill = std::sin(2 * kPi * p.a * t);
                double f = p.b * (1 + 0.03 * trill);
                ph += 2 * kPi * f / rate;
                double env = std::min(1.0, t / 0.015) * std::min(1.0, std::max(0.0, (len - t) / 0.04));
                double am = 0.75 + 0.25 * trill;
                v[i] = env * (am * (std::sin(ph) + 0.12 * std::sin(2 * ph)) + 0.8 * breath.run(n.next()));
            }
            break;
        }
        case SYN_BOARD:
        case SYN_POST: {  // damped partials struck by a click: wood-like low ones, or the frame's ringing metal
            static const double kBoard[3] = {1.0, 2.3, 4.1}, kPost[4] = {1.0, 2.63, 4.7, 7.3};
            const bool metal = p.recipe == SYN_POST;
            const double* r = metal ? kPost : kBoard;
            const int parts = metal ? 4 : 3;
            BandPass click;
            click.set(metal ? 3500 : 1200, 1, rate);
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i), s = 0;
                for (int k = 0; k < parts; k++)
                    s += decay(t, (metal ? 0.35 : 0.05) / (1 + 0.5 * k)) * std::sin(2 * kPi * p.a * r[k] * t) / (1 + k);
                v[i] = s + 2 * click.run(n.next() * decay(t, 0.004));
            }
            break;
        }
        case SYN_RAIN: {  // hiss plus random drops, each a short falling chirp
            BandPass hiss;
            hiss.set(4000, 0.7, rate);
            double dropT = -1, dropF = 0;
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i);
                // A chance of 60 / rate per sample averages 60 drops a second. One drop sounds at
                // a time; a new one cuts off the last.
                if (n.unit() < 60.0 / rate) dropT = t, dropF = 1500 + 2500 * n.unit();
                double d = dropT >= 0 ? decay(t - dropT, 0.004) * std::sin(2 * kPi * dropF * (t - dropT)) : 0;
                v[i] = 0.6 * hiss.run(n.next()) + 0.4 * d;
            }
            break;
        }
        case SYN_LAUNCH:
        case SYN_BANG:
        case SYN_CRACKLE: {
            LowPass boom;
            boom.set(p.recipe == SYN_BANG ? 300 : 800, rate);
            // The launch bursts after 45 percent of its length, once the whistle has climbed from
            // 900 to 2700 Hz; the other two begin at once.
            const double burst = p.recipe == SYN_LAUNCH ? len * 0.45 : 0.0;
            double ph = 0;
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i), s = 0;
                if (p.recipe == SYN_LAUNCH && t < burst) {  // the rocket's rising whistle
                    ph += 2 * kPi * (900 + 1800 * t / burst) / rate;
                    s += 0.25 * std::sin(ph) * std::min(1.0, t / 0.1);
                }
                if (t >= burst && p.recipe != SYN_CRACKLE) s += 3 * boom.run(n.next() * decay(t - burst, 0.25));
                // The random draw is tested last, so noise is used up only where crackles are
                // possible; reordering the tests would change the sound. They start 0.1 seconds
                // after the burst.
                if (p.recipe != SYN_BANG && t >= burst + 0.1 && n.unit() < 120.0 / rate) s += n.next();  // crackles
                v[i] = s;
            }
            break;
        }
        case SYN_SHOUT: {  // a voice: a pulse train through vowel formants, pitch a, falling
            BandPass f[3];
            const double* vw = kVowels[int(p.b) % 5];
            for (int k = 0; k < 3; k++) f[k].set(vw[k], 6, rate);
            double ph = 0;
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i), pitch = p.a * (1 - 0.25 * t / len);
                // Phase counts in cycles here, not radians. Its fraction is below 0.1 for a tenth
                // of each cycle, which forms the pulse.
                ph += pitch / rate;
                double src = ph - std::floor(ph) < 0.1 ? 1 : 0;
                double env = std::min(1.0, t / 0.03) * std::min(1.0, std::max(0.0, (len - t) / (len * 0.4)));
                v[i] = env * (f[0].run(src) + 0.6 * f[1].run(src) + 0.2 * f[2].run(src) + 0.02 * n.next());
            }
            break;
        }
        case SYN_BLIP: {
            for (uint32_t i = 0; i < count; i++) {
                double t = at(i);
                v[i] = std::sin(2 * kPi * p.a * t) * std::min(1.0, t / 0.002) * std::min(1.0, std::max(0.0, (len - t) / 0.02));
            }
            break;
        }
        case SYN_CROWD: {
            const SynthCrowd& c = p.crowd;
            // Each voice: its own pitch and vowel, singing syllables at its own pace.
            struct Voice {
                double pitch, phase, syl, sylRate, level;
                int vowel;
                BandPass f[2];
            };
            std::vector<Voice> voices(c.voices);
            for (Voice& vo : voices) {
                vo.pitch = c.pitchLo + (c.pitchHi - c.pitchLo) * n.unit();
                vo.phase = n.unit();
                vo.syl = n.unit();
                vo.sylRate = 1.5 + 3 * n.unit();
                vo.level = 0.5 + 0.5 * n.unit();
                // A vowel of 4 or more means mixed: each voice then draws one of the first four.
                vo.vowel = c.vowel < 4 ? c.vowel : int(n.unit() * 4) % 4;
                for (int k = 0; k < 2; k++) vo.f[k].set(kVowels[vo.vowel][k] * (0.9 + 0.2 * n.unit()), 5, rate);
            }
            struct Whistler {
                double f, phase, on;
            };
            std::vector<Whistler> whistlers(c.whistlers);
            for (Whistler& w : whistlers) w = {2200 + 1600 * n.unit(), 0, n.unit()};
            BandPass murmur[2], clap;
            murmur[0].set(450, 0.8, rate);
            murmur[1].set(1500, 0.8, rate);
            clap.set(1800, 1.2, rate);
            double clapEnv = 0;
            for (uint32_t i = 0; i < count; i++) {
                // glide counts octaves over the whole length: 1 ends at half the pitch, a negative
                // value rises, 0 holds it.
                double t = at(i), bend = std::exp2(-c.glide * t / len), s = 0;
                for (Voice& vo : voices) {
                    vo.phase += vo.pitch * bend / rate;
                    double src = vo.phase - std::floor(vo.phase) < 0.15 ? 1 : 0;
                    vo.syl += vo.sylRate / rate;
                    // Syllables swell between 0.1 and 1, so a voice never stops entirely.
                    double syl = 0.55 + 0.45 * std::sin(2 * kPi * vo.syl);
                    s += vo.level * syl * (vo.f[0].run(src) + 0.5 * vo.f[1].run(src));
                }
                // Independent voices add up roughly with the square root of their number, so 16
                // are divided by 4 and the murmur keeps its place beside them. The minimum of 1
                // avoids dividing by 0.
                s /= std::sqrt(double(std::max<uint8_t>(c.voices, 1)));
                s += c.murmur * (murmur[0].run(n.next()) + 0.5 * murmur[1].run(n.next()));
                for (Whistler& w : whistlers) {  // each whistles in bursts of rising pitch
                    // A cycle lasts 1 / 0.7, about 1.43 seconds, and on shifts each whistler
                    // within it. The whistle fills 45 percent of it, about 0.64 seconds.
                    double cyc = std::fmod(t * 0.7 + w.on, 1.0);
                    if (cyc < 0.45) {
                        w.phase += 2 * kPi * w.f * (1 + 0.15 * cyc) / rate;
                        s += 0.08 * std::sin(w.phase) * std::sin(kPi * cyc / 0.45);
                    }
                }
                if (c.clapsPerSecond > 0 && n.unit() < c.clapsPerSecond / rate) clapEnv = 1;
                // A clap falls where t * beat passes a whole number. At sample 0 the previous time
                // is negative, so the first beat sounds at once. Coming after the random claps, it
                // overrides them.
                if (c.beat > 0 && std::floor(t * c.beat) != std::floor((t - 1 / rate) * c.beat)) clapEnv = 2.5;
                // Applied per sample, so the fade depends on the rate: the value halves in about
                // 462 samples, 21 milliseconds at 22050.
                clapEnv *= 0.9985;
                s += 0.6 * clap.run(n.next() * clapEnv * clapEnv);
                double env = 1;
                if (c.attack > 0) env = std::min(1.0, t / c.attack);
                if (c.release > 0 && t > len - c.release) env *= std::max(0.0, (len - t) / c.release);
                v[i] = s * env;
            }
            // The stadium's echo: two late reflections.
            const uint32_t d1 = uint32_t(0.083 * rate), d2 = uint32_t(0.131 * rate);
            // Runs from the end so that v[i - d1] and v[i - d2] are still without echo; going
            // forwards, each reflection would be reflected again.
            for (uint32_t i = count; i-- > 0;) {
                if (i >= d1) v[i] += 0.25 * v[i - d1];
                if (i >= d2) v[i] += 0.15 * v[i - d2];
            }
            break;
        }
    }
}

}  // namespace

// Equal arguments draw the same noise. out needs room for count samples and is left untouched when
// count or rate is 0.
void synthRender(const SynthParams& p, uint32_t seed, uint32_t rate, uint32_t count, int32_t loopStart,
                 int32_t loopLength, float level, int16_t* out) {
    if (count == 0 || rate == 0) return;
    Noise n{seed * 2654435761u + 12345u};
    // A loop that is absent or reaches past count is treated as no loop. The 64-bit sum can't wrap
    // round.
    const bool looped = loopLength > 0 && loopStart >= 0 && uint64_t(loopStart) + uint64_t(loopLength) <= count;
    // A looped sound is rendered a fade longer and its tail laid over the loop's head.
    const uint32_t fade = looped ? std::min<uint32_t>(uint32_t(loopLength) / 4, rate / 4) : 0;
    std::vector<double> v(count + fade, 0.0);
    renderRaw(p, n, double(rate), count + fade, v);
    if (looped) {
        const uint32_t end = uint32_t(loopStart + loopLength);
        for (uint32_t i = 0; i < fade; i++) {
            double w = double(i) / fade;
            // At i = 0 the head is wholly v[end], the sample that follows the loop's last one, so
            // the jump back is continuous. The weight then shifts to the head's own samples.
            v[uint32_t(loopStart) + i] = v[uint32_t(loopStart) + i] * w + v[end + i] * (1 - w);
        }
    }
    double peak = 0;
    // Measured after the blend and only over the samples returned, so a loud spot in the extra
    // tail can't lower the level.
    for (uint32_t i = 0; i < count; i++) peak = std::max(peak, std::fabs(v[i]));
    const double gain = peak > 0 ? level * 32767.0 / peak : 0;
    // The clamp matters when level is above 1, where peaks would not fit in 16 bits.
    for (uint32_t i = 0; i < count; i++) out[i] = int16_t(std::lround(std::clamp(v[i] * gain, -32767.0, 32767.0)));
}
