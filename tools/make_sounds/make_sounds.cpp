// zoltair-make-sounds <folder>: synthesises every effect the game plays as a
// 48 kHz mono 16-bit WAV file in <folder>. The output is the same on every
// run: each sound's noise comes from a generator seeded with its name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;
using Signal = std::vector<double>;

struct Rng {
  std::uint64_t s;
  explicit Rng(const std::string& seed) : s(1469598103934665603ull) {
    for (unsigned char c : seed) s = (s ^ c) * 1099511628211ull;
    if (!s) s = 1;
  }
  double Uni() {  // [0, 1)
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<double>(s >> 11) / 9007199254740992.0;
  }
  double Noise() { return Uni() * 2 - 1; }
  double Range(double a, double b) { return a + (b - a) * Uni(); }
};

int Samples(double seconds) { return static_cast<int>(seconds * kRate); }

// RBJ biquad.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad Make(int kind, double f, double q) {  // 0 low-pass, 1 high-pass, 2 band-pass
    Biquad b;
    const double w = 2 * kPi * std::clamp(f, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    if (kind == 0) {
      b.b0 = (1 - c) / 2; b.b1 = 1 - c; b.b2 = (1 - c) / 2;
    } else if (kind == 1) {
      b.b0 = (1 + c) / 2; b.b1 = -(1 + c); b.b2 = (1 + c) / 2;
    } else {
      b.b0 = alpha; b.b1 = 0; b.b2 = -alpha;
    }
    b.b0 /= a0; b.b1 /= a0; b.b2 /= a0;
    b.a1 = -2 * c / a0;
    b.a2 = (1 - alpha) / a0;
    return b;
  }
  double Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1; x1 = x; y2 = y1; y1 = y;
    return y;
  }
};

Signal Filtered(Signal in, int kind, double f, double q = 0.707) {
  Biquad b = Biquad::Make(kind, f, q);
  for (double& x : in) x = b.Run(x);
  return in;
}

double Decay(int i, double tau) { return std::exp(-static_cast<double>(i) / (tau * kRate)); }

void Mix(Signal& into, const Signal& add, int at, double gain = 1) {
  if (into.size() < add.size() + at) into.resize(add.size() + at, 0.0);
  for (std::size_t i = 0; i < add.size(); ++i) into[i + at] += gain * add[i];
}

void Normalise(Signal& s, double peak) {
  double m = 0;
  for (double x : s) m = std::max(m, std::abs(x));
  if (m > 0)
    for (double& x : s) x *= peak / m;
}

// Short fades so a one-shot sound starts and ends at rest.
void Fade(Signal& s, double in_s = 0.002, double out_s = 0.01) {
  const int a = std::min<int>(Samples(in_s), static_cast<int>(s.size()) / 2);
  const int b = std::min<int>(Samples(out_s), static_cast<int>(s.size()) / 2);
  for (int i = 0; i < a; ++i) s[i] *= static_cast<double>(i) / a;
  for (int i = 0; i < b; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / b;
}

// Makes a loop of `length` samples from a signal at least `length + fade`
// long: its tail is cross-faded into its head, so the end meets the start.
Signal Loop(const Signal& s, int length, int fade) {
  Signal out(s.begin(), s.begin() + length);
  for (int i = 0; i < fade; ++i) {
    const double t = static_cast<double>(i) / fade;
    out[i] = s[i] * t + s[length + i] * (1 - t);
  }
  return out;
}

Signal ToneBurst(double f, double seconds, double tau, Rng& r, double click = 0.3) {
  Signal s(Samples(seconds));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = (std::sin(2 * kPi * f * i / kRate) + click * r.Noise() * Decay(i, 0.003)) * Decay(i, tau);
  return s;
}

Signal NoiseBurst(double seconds, double tau, Rng& r, double hp) {
  Signal s(Samples(seconds));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = r.Noise() * Decay(i, tau);
  return Filtered(s, 1, hp);
}

// Inharmonic partials of a small metal object, struck once.
Signal Metal(double f0, double seconds, double tau, Rng& r) {
  static const double ratios[] = {1.0, 2.76, 5.40, 8.93};
  Signal s(Samples(seconds));
  for (double ratio : ratios) {
    const double f = f0 * ratio, a = 1 / ratio, ph = r.Uni() * 2 * kPi;
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] += a * std::sin(2 * kPi * f * i / kRate + ph) * Decay(i, tau / std::sqrt(ratio));
  }
  for (std::size_t i = 0; i < std::min<std::size_t>(s.size(), Samples(0.004)); ++i) s[i] += 0.5 * r.Noise();
  return s;
}

Signal Thump(double f0, double seconds, Rng& r) {
  Signal s(Samples(seconds));
  double ph = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double f = f0 * (1 + 0.8 * Decay(i, 0.015));
    ph += 2 * kPi * f / kRate;
    s[i] = std::sin(ph) * Decay(i, 0.04);
  }
  Signal n(s.size());
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = r.Noise() * Decay(i, 0.02);
  Mix(s, Filtered(n, 0, 900), 0, 0.5);
  return s;
}

Signal Rustle(double seconds, double lo, double hi, double rate_hz, Rng& r) {
  Signal s(Samples(seconds));
  double amp = 0, target = 0;
  const int step = static_cast<int>(kRate / rate_hz);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % step == 0) target = r.Uni() * r.Uni();
    amp += (target - amp) * 0.002;
    s[i] = r.Noise() * amp;
  }
  return Filtered(Filtered(s, 1, lo), 0, hi);
}

// A low harmonic series over low-passed noise; `seconds` of loop.
Signal Engine(double f0, double seconds, Rng& r) {
  const int n = Samples(seconds), fade = Samples(0.25);
  Signal s(n + fade);
  double ph = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double f = f0 * (1 + 0.01 * std::sin(2 * kPi * 0.7 * i / kRate));
    ph += 2 * kPi * f / kRate;
    double v = 0;
    for (int h = 1; h <= 6; ++h) v += std::sin(h * ph) / (h * h * 0.6 + 0.4);
    s[i] = v;
  }
  Signal noise(s.size());
  for (double& x : noise) x = r.Noise();
  Mix(s, Filtered(noise, 0, 400), 0, 0.8);
  return Loop(s, n, fade);
}

// A siren: a tone whose frequency follows `freq(t)`; `seconds` of loop.
Signal Siren(double seconds, const std::function<double(double)>& freq) {
  const int n = Samples(seconds), fade = Samples(0.05);
  Signal s(n + fade);
  double ph = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    ph += 2 * kPi * freq(static_cast<double>(i) / kRate) / kRate;
    s[i] = std::sin(ph) + 0.3 * std::sin(2 * ph) + 0.15 * std::sin(3 * ph);
  }
  return Loop(s, n, fade);
}

// Babble: `voices` talkers, syllables at 4 to 6 per second, each a voiced
// pulse train through a band-pass formant that changes with each syllable.
Signal Babble(int voices, double seconds, Rng& r) {
  Signal out(Samples(seconds), 0.0);
  for (int v = 0; v < voices; ++v) {
    const double pitch = r.Range(95, 230);
    double t = r.Range(0, 0.3);
    while (t < seconds - 0.25) {
      const double len = r.Range(0.12, 0.22);
      Signal syl(Samples(len));
      double ph = 0;
      const double glide = r.Range(-0.2, 0.2);
      for (std::size_t i = 0; i < syl.size(); ++i) {
        const double x = static_cast<double>(i) / syl.size();
        ph += pitch * (1 + glide * x) / kRate;
        const double pulse = ph - std::floor(ph) < 0.1 ? 1.0 : 0.0;
        syl[i] = (pulse + 0.15 * r.Noise()) * std::sin(kPi * x);
      }
      Signal f1 = Filtered(syl, 2, r.Range(300, 900), 4);
      Signal f2 = Filtered(syl, 2, r.Range(900, 2500), 5);
      Mix(f1, f2, 0, 0.6);
      Mix(out, f1, Samples(t), 1.0 / voices + 0.3);
      t += len + r.Range(0.02, 0.12) + (r.Uni() < 0.1 ? 0.3 : 0);
    }
  }
  return Filtered(Filtered(out, 1, 200), 0, 3400);
}

bool WriteWav(const std::string& path, Signal s, double peak) {
  Normalise(s, peak);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](std::uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  const std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
  std::fwrite("RIFF", 1, 4, f); u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  std::fwrite("data", 1, 4, f); u32(bytes);
  for (double x : s) {
    const long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  int failures = 0;
  auto make = [&](const std::string& name, const std::function<Signal(Rng&)>& synth, double peak = 0.7,
                  bool loop = false) {
    Rng r(name);
    Signal s = synth(r);
    if (!loop) Fade(s);
    if (s.size() > static_cast<std::size_t>(Samples(3.0))) s.resize(Samples(3.0));
    if (!WriteWav(dir + "/" + name + ".wav", s, peak)) {
      std::fprintf(stderr, "cannot write %s/%s.wav\n", dir.c_str(), name.c_str());
      ++failures;
    }
  };

  // Interface.
  make("butt_down", [](Rng& r) { return ToneBurst(1800, 0.05, 0.012, r); }, 0.5);
  make("butt_up", [](Rng& r) { return ToneBurst(1400, 0.04, 0.010, r); }, 0.45);
  make("click", [](Rng& r) { return NoiseBurst(0.03, 0.004, r, 2000); }, 0.5);
  make("done", [](Rng& r) {
    Signal s = ToneBurst(880, 0.5, 0.12, r, 0.1);
    Mix(s, ToneBurst(1320, 0.4, 0.12, r, 0.1), Samples(0.1));
    return s;
  });
  make("coins", [](Rng& r) {
    Signal s;
    double t = 0;
    for (int i = 0; i < 6; ++i) {
      Mix(s, Metal(r.Range(2200, 3800), 0.35, 0.08, r), Samples(t), r.Range(0.5, 1.0));
      t += r.Range(0.04, 0.12);
    }
    return s;
  });
  make("paperwork", [](Rng& r) { return Rustle(1.2, 1500, 6500, 14, r); });
  // Walking.
  for (int n = 1; n <= 17; ++n)
    make("footsteps_" + std::to_string(n), [](Rng& r) {
      Signal s = Thump(r.Range(55, 90), 0.22, r);
      Mix(s, Filtered(NoiseBurst(0.08, 0.015, r, 300), 0, 2500), Samples(0.01), 0.3);
      return s;
    });
  for (int n = 1; n <= 4; ++n)
    make("crouch_" + std::to_string(n), [](Rng& r) {
      Signal s = Rustle(0.45, 600, 4000, 20, r);
      Mix(s, Thump(r.Range(50, 70), 0.2, r), Samples(0.25), 0.6);
      return s;
    });
  // Vehicles and sirens: loops.
  make("bus", [](Rng& r) { return Engine(42, 2.0, r); }, 0.7, true);
  make("car", [](Rng& r) { return Engine(68, 2.0, r); }, 0.7, true);
  make("small_siren", [](Rng&) { return Siren(2.0, [](double t) { return 1000 + 250 * std::sin(2 * kPi * 4 * t); }); }, 0.7, true);
  make("siren1", [](Rng&) { return Siren(2.0, [](double t) { return 1000 - 400 * std::cos(2 * kPi * 0.5 * t); }); }, 0.7, true);
  make("siren2", [](Rng&) { return Siren(2.0, [](double t) { return std::fmod(t, 1.0) < 0.5 ? 700.0 : 920.0; }); }, 0.7, true);
  make("siren3", [](Rng&) { return Siren(2.0, [](double t) { return 1100 - 400 * std::cos(2 * kPi * 3 * t); }); }, 0.7, true);
  make("siren4_long", [](Rng&) { return Siren(3.0, [](double t) { return 950 - 450 * std::cos(2 * kPi * t / 3.0); }); }, 0.7, true);
  make("siren_horn", [](Rng&) {
    return Siren(1.0, [](double) { return 320.0; });
  }, 0.7, true);
  // Passenger, doors, belts, cameras.
  make("imthere", [](Rng& r) { return Babble(1, 0.9, r); });
  for (int n = 1; n <= 2; ++n)
    make("baggage_close" + std::to_string(n), [](Rng& r) {
      Signal s = Thump(r.Range(70, 110), 0.35, r);
      Mix(s, Metal(r.Range(600, 1100), 0.4, 0.06, r), Samples(0.005), 0.4);
      return s;
    });
  for (int n = 1; n <= 5; ++n)
    make("belt" + std::to_string(n), [](Rng& r) {
      Signal s = Metal(r.Range(2500, 4200), 0.25, 0.03, r);
      Mix(s, NoiseBurst(0.05, 0.01, r, 3000), Samples(0.06), 0.4);
      return s;
    });
  for (int n = 1; n <= 4; ++n)
    make("cam" + std::to_string(n), [](Rng& r) {
      Signal s = NoiseBurst(0.05, 0.006, r, 1500);
      Mix(s, Metal(r.Range(3000, 5000), 0.08, 0.01, r), 0, 0.5);
      Mix(s, NoiseBurst(0.06, 0.008, r, 1200), Samples(r.Range(0.07, 0.11)), 0.8);
      return s;
    });
  // Passenger chatter.
  make("2_peoples", [](Rng& r) { return Babble(2, 3.0, r); });
  make("3_people", [](Rng& r) { return Babble(3, 3.0, r); });
  make("4_people", [](Rng& r) { return Babble(4, 3.0, r); });
  make("4_poeple_loud", [](Rng& r) { return Babble(4, 3.0, r); }, 0.95);
  for (int n = 1; n <= 4; ++n)
    make("east_" + std::to_string(n), [](Rng& r) { return Babble(2 + (static_cast<int>(r.Uni() * 3)), 3.0, r); });
  return failures ? 1 : 0;
}
