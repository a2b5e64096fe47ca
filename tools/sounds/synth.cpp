// The sound maker: renders every sound and music loop described in
// sounds.json to 48 kHz mono 16-bit WAV files (make.sh encodes them).
//
// A sound is a list of layers; a layer is one oscillator or noise with a
// pitch sweep, an envelope (attack, exponential decay, a short release at
// its end so nothing stops on a non-zero sample) and optional one-pole
// filters. A music loop is a tempo, a length in beats and tracks of notes
// played by named instruments (layer templates). Notes are rendered into a
// ring as long as the loop, so a tail that runs past the end lands at the
// start: the loop has no seam to hide.
//
// Everything is deterministic (noise from a fixed generator seeded by the
// sound's name), so the same file always gives the same sounds.
//
//   vorlune_sounds sounds.json OUT_DIR     writes OUT_DIR/<name>.wav for each

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;
constexpr double kRelease = 0.006;

struct Noise {
    std::uint64_t s;
    explicit Noise(const std::string& seed) : s(1469598103934665603ull) {
        for (char c : seed) s = (s ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    double Next() {  // in [-1, 1]
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }
};

struct Layer {
    std::string wave = "sine";
    double f0 = 440, f1 = -1;  // f1 < 0: no sweep
    double t = 0, dur = 0.2;
    double attack = 0.002, decay = 1e9;
    double gain = 0.5;
    double lp = 0, hp = 0;
    double vibRate = 0, vibDepth = 0;  // Hz, semitones
    double detune = 0;                 // cents; a second voice this far up
};

double Num(const json& j, const char* k, double d) {
    auto it = j.find(k);
    return it == j.end() ? d : it->get<double>();
}

Layer LayerOf(const json& j, Layer l = {}) {
    if (j.contains("wave")) l.wave = j["wave"].get<std::string>();
    l.f0 = Num(j, "f0", l.f0);
    l.f1 = Num(j, "f1", l.f1);
    l.t = Num(j, "t", l.t);
    l.dur = Num(j, "dur", l.dur);
    l.attack = Num(j, "attack", l.attack);
    l.decay = Num(j, "decay", l.decay);
    l.gain = Num(j, "gain", l.gain);
    l.lp = Num(j, "lp", l.lp);
    l.hp = Num(j, "hp", l.hp);
    l.vibRate = Num(j, "vibRate", l.vibRate);
    l.vibDepth = Num(j, "vibDepth", l.vibDepth);
    l.detune = Num(j, "detune", l.detune);
    static const char* known[] = {"wave", "f0", "f1", "t", "dur", "attack", "decay", "gain",
                                  "lp", "hp", "vibRate", "vibDepth", "detune", "arp", "step"};
    for (const auto& item : j.items()) {
        const std::string& k = item.key();
        if (std::find_if(std::begin(known), std::end(known), [&](const char* n) { return k == n; }) ==
            std::end(known))
            throw std::runtime_error("unknown layer key \"" + k + "\"");
    }
    return l;
}

double Wave(const std::string& w, double phase, Noise& noise) {
    const double p = phase - std::floor(phase);
    if (w == "sine") return std::sin(2 * kPi * p);
    if (w == "triangle") return 1 - 4 * std::abs(p - 0.5);
    if (w == "square") return p < 0.5 ? 0.8 : -0.8;
    if (w == "saw") return 2 * p - 1;
    if (w == "noise") return noise.Next();
    throw std::runtime_error("unknown wave \"" + w + "\"");
}

// Adds the layer into `out` starting at its time; indices wrap when `ring`.
void Render(const Layer& l, std::vector<double>& out, bool ring, Noise& noise) {
    const auto n = static_cast<long>(l.dur * kRate);
    const auto start = static_cast<long>(std::lround(l.t * kRate));
    const double lpA = l.lp > 0 ? 1 - std::exp(-2 * kPi * l.lp / kRate) : 1;
    const double hpA = l.hp > 0 ? std::exp(-2 * kPi * l.hp / kRate) : 0;
    double phase = 0, phase2 = 0, lpY = 0, hpX = 0, hpY = 0;
    const auto size = static_cast<long>(out.size());
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = l.f0;
        if (l.f1 > 0) f = l.f0 * std::pow(l.f1 / l.f0, t / l.dur);
        if (l.vibDepth > 0) f *= std::pow(2.0, l.vibDepth / 12 * std::sin(2 * kPi * l.vibRate * t));
        phase += f / kRate;
        double x = Wave(l.wave, phase, noise);
        if (l.detune != 0) {
            phase2 += f * std::pow(2.0, l.detune / 1200) / kRate;
            x = 0.5 * (x + Wave(l.wave, phase2, noise));
        }
        lpY += lpA * (x - lpY);
        x = lpY;
        if (l.hp > 0) {
            hpY = hpA * (hpY + x - hpX);
            hpX = x;
            x = hpY;
        }
        double env = t < l.attack ? t / l.attack : std::exp(-(t - l.attack) / l.decay);
        const double left = l.dur - t;
        if (left < kRelease) env *= left / kRelease;
        long at = start + i;
        if (ring) at = ((at % size) + size) % size;
        if (at < 0 || at >= size) continue;
        out[static_cast<std::size_t>(at)] += l.gain * env * x;
    }
}

void Normalise(std::vector<double>& s, double peakDb) {
    double peak = 0;
    for (double x : s) peak = std::max(peak, std::abs(x));
    if (peak <= 0) return;
    const double k = std::pow(10.0, peakDb / 20) / peak;
    for (double& x : s) x *= k;
}

void WriteWav(const std::string& path, const std::vector<double>& s) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (double x : s) {
        const double c = std::clamp(x, -1.0, 1.0) * 32767.0;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c))));
    }
    if (!f) throw std::runtime_error("cannot write " + path);
}

// The layers of one sound, an "arp" layer spread into one layer per step.
std::vector<Layer> LayersOf(const json& list) {
    std::vector<Layer> out;
    for (const json& j : list) {
        Layer l = LayerOf(j);
        if (!j.contains("arp")) {
            out.push_back(l);
            continue;
        }
        const double step = Num(j, "step", 0.06);
        int k = 0;
        for (const json& semi : j["arp"]) {
            Layer a = l;
            const double r = std::pow(2.0, semi.get<double>() / 12);
            a.f0 *= r;
            if (a.f1 > 0) a.f1 *= r;
            a.t += step * k++;
            out.push_back(a);
        }
    }
    return out;
}

std::vector<double> MakeSound(const std::string& name, const json& j) {
    std::vector<Layer> layers = LayersOf(j.at("layers"));
    double length = 0;
    for (const Layer& l : layers) length = std::max(length, l.t + l.dur);
    std::vector<double> s(static_cast<std::size_t>(length * kRate) + 1, 0.0);
    Noise noise(name);
    for (const Layer& l : layers) Render(l, s, false, noise);
    Normalise(s, Num(j, "peakDb", -3));
    return s;
}

double MidiHz(double m) {
    return 440.0 * std::pow(2.0, (m - 69) / 12);
}

std::vector<double> MakeLoop(const std::string& name, const json& j) {
    const double beat = 60.0 / j.at("bpm").get<double>();
    const double beats = j.at("beats").get<double>();
    std::vector<double> s(static_cast<std::size_t>(std::lround(beats * beat * kRate)), 0.0);
    std::map<std::string, Layer> instruments;
    for (auto& [k, v] : j.at("instruments").items()) instruments[k] = LayerOf(v);
    Noise noise(name);
    for (const json& track : j.at("tracks")) {
        const Layer& inst = instruments.at(track.at("instrument").get<std::string>());
        // Each note: [beat, length in beats, midi note, velocity]; a pattern
        // repeats every "every" beats "times" times.
        const double every = Num(track, "every", beats);
        const int times = static_cast<int>(Num(track, "times", 1));
        for (int r = 0; r < times; ++r)
            for (const json& n : track.at("notes")) {
                Layer l = inst;
                l.t = (n.at(0).get<double>() + every * r) * beat;
                l.dur = n.at(1).get<double>() * beat + inst.dur;
                const double hz = MidiHz(n.at(2).get<double>());
                if (inst.f1 > 0) l.f1 = inst.f1 / inst.f0 * hz;
                l.f0 = hz;
                l.gain *= n.size() > 3 ? n.at(3).get<double>() : 1.0;
                Render(l, s, true, noise);
            }
    }
    Normalise(s, Num(j, "peakDb", -3));
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vorlune_sounds sounds.json OUT_DIR\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        const json all = json::parse(in);
        const std::string dir = argv[2];
        for (auto& [name, j] : all.at("sounds").items())
            WriteWav(dir + "/" + name + ".wav", MakeSound(name, j));
        for (auto& [name, j] : all.at("music").items())
            WriteWav(dir + "/" + name + ".wav", MakeLoop(name, j));
    } catch (const std::exception& e) {
        std::cerr << "vorlune_sounds: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
