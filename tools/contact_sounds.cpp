// Synthesises the contact sounds items make when they hit something: knocks of
// wood, clangs of metal, thuds of soft things, glass, stone and rubber.
//
// Build and run it with tools/make_contact_sounds.sh, which writes the clips
// into assets/sounds/Contact/ as 16-bit mono WAV at 22050 Hz. The output is
// deterministic (a fixed noise seed per clip), so the files only change when a
// recipe below does.
//
// Every recipe is a sum of damped resonances ("modes": frequency, level, decay
// time) struck by a short burst of noise, which is how small solid objects
// sound: wood has few low modes that die in tens of milliseconds, metal many
// inharmonic modes that ring for most of a second, soft things almost none.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Mode {
    double hz;       // resonance frequency
    double level;    // peak amplitude, 0..1
    double decay;    // seconds to fall to 1/e
    double glide;    // frequency change per second, fraction of hz (rubber drops in pitch)
};

struct Recipe {
    const char* name;
    double seconds;          // clip length
    std::vector<Mode> modes;
    double noiseLevel;       // level of the strike noise
    double noiseDecay;       // seconds to 1/e
    double noiseLowpassHz;   // one-pole low-pass on the noise: low for thuds, high for clicks
    double thumpHz;          // a low body thump (0 = none)
    double thumpLevel;
    double thumpDecay;
    uint32_t seed;
};

// Small deterministic generator so every build writes the same bytes.
struct Noise {
    uint32_t state;
    double Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2.0 - 1.0;
    }
};

std::vector<double> Render(const Recipe& r)
{
    const int n = int(r.seconds * kRate);
    std::vector<double> out(size_t(n), 0.0);
    Noise noise{r.seed};
    double low = 0;
    const double a = 1.0 - std::exp(-2.0 * kPi * r.noiseLowpassHz / kRate);
    std::vector<double> phase(r.modes.size(), 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double s = 0;
        for (size_t m = 0; m < r.modes.size(); ++m) {
            const Mode& mode = r.modes[m];
            const double hz = mode.hz * (1.0 + mode.glide * t);
            phase[m] += 2.0 * kPi * hz / kRate;
            s += mode.level * std::exp(-t / mode.decay) * std::sin(phase[m]);
        }
        low += a * (noise.Next() - low);
        s += r.noiseLevel * std::exp(-t / r.noiseDecay) * low;
        if (r.thumpHz > 0) s += r.thumpLevel * std::exp(-t / r.thumpDecay) * std::sin(2.0 * kPi * r.thumpHz * t);
        // 2 ms attack so no clip starts with a click of its own.
        s *= std::min(1.0, t / 0.002);
        out[size_t(i)] = s;
    }
    // 10 ms fade at the end, then normalise to 0.85 of full scale.
    const int fade = kRate / 100;
    for (int i = 0; i < fade && i < n; ++i) out[size_t(n - 1 - i)] *= double(i) / fade;
    double peak = 1e-9;
    for (double v : out) peak = std::max(peak, std::fabs(v));
    for (double& v : out) v *= 0.85 / peak;
    return out;
}

void Put16(std::FILE* f, uint16_t v) { std::fputc(v & 0xff, f), std::fputc(v >> 8, f); }
void Put32(std::FILE* f, uint32_t v) { Put16(f, uint16_t(v & 0xffff)), Put16(f, uint16_t(v >> 16)); }

bool WriteWav(const std::string& path, const std::vector<double>& samples)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint32_t bytes = uint32_t(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);          // PCM
    Put16(f, 1);          // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);  // bytes per second
    Put16(f, 2);          // block align
    Put16(f, 16);         // bits per sample
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (double v : samples) {
        const long q = std::lround(std::max(-1.0, std::min(1.0, v)) * 32767.0);
        Put16(f, uint16_t(int16_t(q)));
    }
    return std::fclose(f) == 0;
}

const std::vector<Recipe>& Recipes()
{
    static const std::vector<Recipe> recipes = {
        // A hollow wooden knock: crates, planks, barrels.
        {"Wood", 0.28, {{210, 0.55, 0.045, 0}, {520, 0.35, 0.030, 0}, {1140, 0.18, 0.018, 0}, {1730, 0.08, 0.012, 0}},
         0.55, 0.010, 2600, 95, 0.35, 0.030, 11},
        // A duller, deeper knock for the same wood; items pick one of the two at random.
        {"Wood2", 0.28, {{165, 0.6, 0.05, 0}, {430, 0.3, 0.032, 0}, {960, 0.16, 0.02, 0}},
         0.5, 0.012, 1900, 80, 0.4, 0.035, 23},
        // A ringing clang of a heavy beam: inharmonic modes of a free bar.
        {"Metal", 0.9, {{395, 0.45, 0.42, 0}, {1088, 0.32, 0.30, 0}, {2134, 0.22, 0.22, 0}, {3527, 0.12, 0.14, 0},
                        {5020, 0.06, 0.08, 0}},
         0.35, 0.006, 6000, 0, 0, 0, 37},
        // A light tinny clank: thin sheets and cans.
        {"MetalLight", 0.5, {{880, 0.4, 0.16, 0}, {2310, 0.3, 0.11, 0}, {3950, 0.18, 0.07, 0}, {6100, 0.08, 0.05, 0}},
         0.4, 0.004, 8000, 0, 0, 0, 41},
        // A soft thud: fruit, cushions, anything squashy.
        {"Soft", 0.22, {{140, 0.25, 0.03, 0}}, 0.7, 0.025, 420, 70, 0.6, 0.045, 53},
        // A bright tink of glass or china.
        {"Glass", 0.6, {{2350, 0.4, 0.18, 0}, {3720, 0.3, 0.12, 0}, {5480, 0.2, 0.08, 0}, {7300, 0.1, 0.05, 0}},
         0.3, 0.003, 9000, 0, 0, 0, 67},
        // A gritty knock of brick and stone.
        {"Stone", 0.25, {{620, 0.3, 0.02, 0}, {1450, 0.25, 0.015, 0}, {2900, 0.12, 0.01, 0}},
         0.8, 0.018, 4200, 110, 0.35, 0.02, 71},
        // A springy bounce of a rubber ball or tyre: a low tone that drops in pitch.
        {"Rubber", 0.3, {{190, 0.55, 0.08, -0.9}, {410, 0.18, 0.05, -0.9}}, 0.25, 0.008, 1200, 60, 0.3, 0.05, 83},
    };
    return recipes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: contact_sounds OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const Recipe& r : Recipes()) {
        const std::string path = folder + "/" + r.name + ".wav";
        if (!WriteWav(path, Render(r))) {
            std::fprintf(stderr, "contact_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
