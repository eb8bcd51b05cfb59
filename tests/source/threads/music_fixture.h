// The music player's tests: short WAV tracks written on the fly, the sound
// layer's null output on the pinned steady clock, and a hook that looks at
// the player's system after every pass and may act then.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/errorlist.h"
#include "platform/fmod/sound_probe.h"
#include "source/threads/musicthread.h"
#include "support/temp_dir.h"

namespace musictest {

// What the player's system showed at the end of one pass.
struct PassView {
    std::string sound;  // "" without a system or channel
    unsigned int position_ms = 0;
    float volume = 0;
    int driver = -1;
};

inline PassView Look() {
    PassView v;
    for (const zfmod::ProbeSystem& s : zfmod::ProbeSystems()) {
        v.driver = s.driver;
        if (!s.channels.empty()) {
            v.sound = s.channels[0].sound;
            v.position_ms = s.channels[0].position_ms;
            v.volume = s.channels[0].volume;
        }
    }
    return v;
}

// A mono 16-bit WAV of a quiet tone.
inline void WriteWav(const std::string& path, double seconds, int rate = 4000) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(2 * M_PI * 440.0 * i / rate))));
}

class MusicFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ZOLTAIR_AUDIO", "null", 1);
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        zfmod::SetClockHook(zclock::SteadyNs);
        error_log_set_folder(dir_.str() + "/");
        MusicThread::ResetState();
    }
    void TearDown() override {
        zclock::UseSystemClocks();
        zfmod::SetClockHook(nullptr);
        MusicThread::ResetState();
        error_log_set_folder("");
    }

    std::string Track(const std::string& name, double seconds) {
        const std::string path = dir_.str() + "/" + name;
        WriteWav(path, seconds);
        return path;
    }
    static std::vector<MusicTrack> List(const std::vector<std::string>& paths) {
        std::vector<MusicTrack> list;
        for (size_t i = 0; i < paths.size(); ++i) {
            MusicTrack t;
            t.row = static_cast<int32_t>(i);
            t.file_path = paths[i];
            t.title = "title " + std::to_string(i);
            list.push_back(t);
        }
        return list;
    }
    std::string ErrorLog() const {
        std::ifstream in(dir_.str() + "/error.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // From now on every pass ends with a look at the system, recorded, and
    // then with `act`(pass number from 1, the look), on the player's thread.
    void WatchPasses(std::function<void(int, const PassView&)> act) {
        zclock::SetPauseHookForTest([this, act](int64_t) {
            const PassView v = Look();
            int pass = 0;
            {
                std::lock_guard<std::mutex> hold(mutex_);
                views_.push_back(v);
                pass = static_cast<int>(views_.size());
            }
            if (act) act(pass, v);
        });
    }
    std::vector<PassView> Views() {
        std::lock_guard<std::mutex> hold(mutex_);
        return views_;
    }
    // Waits (a bound, not a measure) until the condition holds.
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 60000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    size_t Count(const std::string& sound) {
        size_t n = 0;
        for (const PassView& v : Views())
            if (v.sound == sound) ++n;
        return n;
    }
    bool Saw(const std::string& sound) { return Count(sound) > 0; }

    testsupport::TempDir dir_;
    std::mutex mutex_;
    std::vector<PassView> views_;
};

}  // namespace musictest
