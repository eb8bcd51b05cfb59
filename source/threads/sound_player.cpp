#include "source/threads/sound_player.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "platform/fmod/fmod_core.h"

namespace {

constexpr uint32_t kFmodFailed = 2010172301u;
constexpr uint32_t kNotInBank = 2010291351u;
constexpr uint32_t kNoChannel = 2010182038u;
constexpr uint32_t kInitFailed = 2010291201u;
constexpr uint32_t kKillFailed = 2010291202u;
constexpr uint32_t kRunFailed = 2010182105u;

constexpr unsigned kHeaderVersion = 0x20204;
constexpr int kChannels = 32;
constexpr int kNameBytes = 254;
const char kBankFile[] = "zolt_sounds.fsb";
const char kNoChannelText[] = "Unable to initialize FMOD-Channel!";

// The bank opened four times: 2-D once, 3-D once, 2-D looping, 3-D looping.
constexpr FMOD_MODE kBankModes[4] = {FMOD_2D | FMOD_LOOP_OFF, FMOD_3D | FMOD_LOOP_OFF, FMOD_2D | FMOD_LOOP_NORMAL,
                                     FMOD_3D | FMOD_LOOP_NORMAL};

int BankFor(bool is2d, bool loop) { return (is2d ? 0 : 1) + (loop ? 2 : 0); }

struct SoundBankEntry {
    int32_t index = 0;
    std::string name;
};

struct SoundChannel {
    FMOD::Sound* sound = nullptr;
    FMOD::Channel* channel = nullptr;
    FMOD::DSP* lowpass = nullptr;
    FMOD::DSP* highpass = nullptr;
    FMOD::DSP* distortion = nullptr;
    FMOD::DSP* equalizer = nullptr;
    int32_t id = 0;
    Int_3FPOINT position;
    std::string name;
    float volume = 0.0f;
    double pitch_percent = 0.0;
    bool head_relative = false;
    bool stop_requested = false;
    bool loop = false;
    bool in_cabin = false;
    bool stopped = false;
    bool effects = false;
    bool chatter = false;
};

// One sound system with its own copy of the bank.
struct PlayerSystem {
    std::atomic<FMOD::System*> system{nullptr};
    FMOD::Sound* bank[4] = {};
};

struct PlayerState {
    PlayerSystem main;
    PlayerSystem chatter;
    std::atomic<int> main_driver{0};
    std::vector<SoundBankEntry> names;  // written at start and stop only
    std::mutex channel_mutex;
    std::vector<SoundChannel> channels;
    std::mutex stop_mutex;
    std::vector<std::string> stops;
};

PlayerState& State() {
    static PlayerState s;
    return s;
}

[[noreturn]] void Fail(FMOD_RESULT r) { throw ErrorList(kFmodFailed, FMOD_ErrorString(r)); }

void Check(FMOD_RESULT r) {
    if (r != FMOD_OK) Fail(r);
}

// Logs a failure without ending the operation.
void LogIfFailed(FMOD_RESULT r) {
    if (r != FMOD_OK) ErrorList logged(kFmodFailed, FMOD_ErrorString(r));
}

std::string WithoutWav(std::string file) {
    for (size_t at; (at = file.find(".wav")) != std::string::npos;) file.erase(at, 4);
    return file;
}

float LoopPitch(double percent) { return percent > 0.0 ? static_cast<float>(1.0 + percent / 100.0) : 1.0f; }

// Sets the driver when the system reports another; "invalid handle" passes.
void EnsureDriver(FMOD::System* system, int driver) {
    int current = 0;
    system->getDriver(&current);
    if (current == driver) return;
    const FMOD_RESULT r = system->setDriver(driver);
    if (r != FMOD_OK && r != FMOD_ERR_INVALID_HANDLE) Fail(r);
}

void SetOutput(bool chatter, SoundReader& reader) {
    PlayerState& st = State();
    FMOD::System* system = (chatter ? st.chatter : st.main).system.load();
    if (!system) return;
    EnsureDriver(system, chatter ? reader.GetChatterOutput() : st.main_driver.load());
}

void ListenerAtOrigin(FMOD::System* system) {
    const FMOD_VECTOR origin{0.0f, 0.0f, 0.0f};
    Check(system->set3DListenerAttributes(0, &origin, nullptr, nullptr, nullptr));
}

// What a pass reads of the simulator, each at most once, at first need.
class PassReads {
public:
    explicit PassReads(SoundReader& reader) : reader_(reader) {}

    const DOUBLE3_POINT& Camera() {
        if (!camera_read_) {
            reader_.GetCameraPosition(&camera_.x, &camera_.y, &camera_.z);
            camera_read_ = true;
        }
        return camera_;
    }
    const DOUBLE3_POINT& Head() {
        if (!head_read_) {
            reader_.GetPilotHeadPosition(&head_.x, &head_.y, &head_.z);
            head_read_ = true;
        }
        return head_;
    }
    double SimMaster() {
        if (!master_read_) {
            sim_master_ = reader_.GetMasterVolume();
            master_read_ = true;
        }
        return sim_master_;
    }
    // The cabin rules' offset; `externalCut` silences an in-cabin sound in
    // external view.
    float Offset(bool inCabin, float externalCut) {
        if (!conditions_read_) {
            engine_ = reader_.IsEngineRunning();
            external_ = reader_.IsExternalView();
            door_ = reader_.IsAnyDoorOpen();
            canopy_ = reader_.IsCanopyOpen();
            headset_ = reader_.IsHeadsetOn();
            conditions_read_ = true;
        }
        float offset = 0.0f;
        if (!inCabin) {
            if (external_) return 0.0f;
            offset = door_ || canopy_ ? -0.3f : -0.6f;
            if (headset_) offset -= 0.3f;
            return offset;
        }
        if (external_) offset -= externalCut;
        if (headset_) offset -= 0.3f;
        if (engine_) offset += 0.3f;
        return offset;
    }

private:
    SoundReader& reader_;
    DOUBLE3_POINT camera_;
    DOUBLE3_POINT head_;
    double sim_master_ = 0.0;
    bool camera_read_ = false;
    bool head_read_ = false;
    bool master_read_ = false;
    bool conditions_read_ = false;
    bool engine_ = false, external_ = false, door_ = false, canopy_ = false, headset_ = false;
};

void CreateUnits(FMOD::System* system, SoundChannel& r) {
    Check(system->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &r.lowpass));
    Check(system->createDSPByType(FMOD_DSP_TYPE_HIGHPASS, &r.highpass));
    Check(system->createDSPByType(FMOD_DSP_TYPE_DISTORTION, &r.distortion));
    Check(system->createDSPByType(FMOD_DSP_TYPE_THREE_EQ, &r.equalizer));
}

bool HasUnits(const SoundChannel& r) { return r.lowpass && r.highpass && r.distortion && r.equalizer; }

void ReleaseUnits(SoundChannel& r) {
    for (FMOD::DSP** unit : {&r.lowpass, &r.highpass, &r.distortion, &r.equalizer}) {
        if (*unit) (*unit)->release();
        *unit = nullptr;
    }
}

// Pauses and stops the channel; failures are logged and ignored.
void Halt(SoundChannel& r) {
    if (r.channel) {
        LogIfFailed(r.channel->setPaused(true));
        LogIfFailed(r.channel->stop());
    }
    r.stopped = true;
}

// Sets a unit active unless it is; the check is cheap, the setting is not.
void EnsureActive(FMOD::DSP* unit) {
    bool active = false;
    if (unit->getActive(&active) == FMOD_OK && active) return;
    Check(unit->setActive(true));
}

void EnsureParameter(FMOD::DSP* unit, int index, float value) {
    float now = 0.0f;
    if (unit->getParameterFloat(index, &now, nullptr, 0) == FMOD_OK && now == value) return;
    unit->setParameterFloat(index, value);
}

// Puts the radio chain in place on every pass; what already stands as it
// should is left untouched.
void ApplyRadioChain(SoundChannel& r) {
    r.channel->addDSP(0, r.highpass);
    r.channel->addDSP(1, r.lowpass);
    r.channel->addDSP(2, r.equalizer);
    r.channel->addDSP(3, r.distortion);
    EnsureActive(r.lowpass);
    EnsureActive(r.highpass);
    EnsureActive(r.distortion);
    EnsureActive(r.equalizer);
    EnsureParameter(r.lowpass, FMOD_DSP_LOWPASS_CUTOFF, 3800.0f);
    EnsureParameter(r.highpass, FMOD_DSP_HIGHPASS_CUTOFF, 2000.0f);
    EnsureParameter(r.equalizer, FMOD_DSP_THREE_EQ_MIDGAIN, 0.5f);
    EnsureParameter(r.distortion, FMOD_DSP_DISTORTION_LEVEL, 0.981f);
}

// Stop entries reach every listed record of their name that is not yet
// stopped, then leave; an entry that reaches none stays queued.
void MatchStops(std::vector<SoundChannel>& list) {
    PlayerState& st = State();
    std::unique_lock<std::mutex> lock(st.stop_mutex, std::try_to_lock);
    if (!lock.owns_lock()) return;
    std::erase_if(st.stops, [&](const std::string& name) {
        bool reached = false;
        for (SoundChannel& r : list) {
            if (r.stopped || r.name != name) continue;
            r.stop_requested = true;
            reached = true;
        }
        return reached;
    });
}

void ClearAll(std::vector<SoundChannel>& list) {
    PlayerState& st = State();
    {
        std::unique_lock<std::mutex> lock(st.channel_mutex, std::try_to_lock);
        if (lock.owns_lock()) {
            for (SoundChannel& r : list) {
                ReleaseUnits(r);
                if (!r.stopped && r.channel) {
                    r.channel->setPaused(true);
                    r.channel->stop();
                }
            }
            list.clear();
        }
    }
    std::unique_lock<std::mutex> lock(st.stop_mutex, std::try_to_lock);
    if (lock.owns_lock()) st.stops.clear();
}

bool Accepted(FMOD_RESULT r) {
    return r == FMOD_OK || r == FMOD_ERR_CHANNEL_STOLEN || r == FMOD_ERR_INVALID_HANDLE;
}

void Pass(float master, SoundReader& reader) {
    PlayerState& st = State();
    std::vector<SoundChannel>& list = st.channels;
    if (list.empty()) return;
    MatchStops(list);
    PassReads reads(reader);
    bool all_stop_requested = true;
    for (size_t i = 0; i < list.size();) {
        SoundChannel& r = list[i];
        FMOD::System* system = (r.chatter ? st.chatter : st.main).system.load();
        if (r.stop_requested) {
            if (!r.stopped) Halt(r);
            ++i;
            continue;
        }
        all_stop_requested = false;
        if (!system) {
            ++i;
            continue;
        }

        ListenerAtOrigin(system);
        const DOUBLE3_POINT& cam = reads.Camera();
        FMOD_VECTOR at;
        if (r.head_relative) {
            const DOUBLE3_POINT& head = reads.Head();
            at = {static_cast<float>((head.x - cam.x) + r.position.x), 0.0f,
                  static_cast<float>((head.z - cam.z) + r.position.z)};
        } else {
            at = {static_cast<float>(cam.x - r.position.x), static_cast<float>(cam.y - r.position.y),
                  static_cast<float>(cam.z - r.position.z)};
        }
        // Unchecked calls, but a stolen channel is noted (the layer says so once).
        bool stolen = false;
        const auto note = [&stolen](FMOD_RESULT result) { stolen |= result == FMOD_ERR_CHANNEL_STOLEN; };
        if (r.channel) note(r.channel->set3DAttributes(&at, nullptr));

        float volume = 0.0f;
        if (r.chatter) {
            EnsureDriver(system, reader.GetChatterOutput());
            volume = std::max(0.0f, static_cast<float>(reader.GetChatterLoudness() * (master + r.volume) *
                                                       reads.SimMaster()));
        } else {
            EnsureDriver(system, st.main_driver.load());
            if (master > 0.0f) volume = reads.Offset(r.in_cabin, master + r.volume) + master + r.volume;
        }
        if (r.channel) note(r.channel->setVolume(volume));

        if (r.loop && r.channel && !stolen) {
            float pitch = 0.0f;
            note(r.channel->getPitch(&pitch));
            note(r.channel->setPitch(LoopPitch(r.pitch_percent)));
        }
        if (r.channel && r.effects && HasUnits(r) && !stolen) ApplyRadioChain(r);
        Check(system->update());
        if (!r.channel) {
            ++i;
            continue;
        }

        bool playing = false;
        bool paused = false;
        unsigned position = 0;
        const FMOD_RESULT results[] = {r.channel->isPlaying(&playing), r.channel->getPaused(&paused),
                                       r.channel->getPosition(&position, FMOD_TIMEUNIT_MS)};
        if (stolen ||
            std::find(std::begin(results), std::end(results), FMOD_ERR_CHANNEL_STOLEN) != std::end(results)) {
            ReleaseUnits(r);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        for (FMOD_RESULT result : results)
            if (!Accepted(result)) Fail(result);
        // An ended sound marks only itself.
        if (!playing && !r.loop) {
            r.stopped = true;
            r.stop_requested = true;
        }
        ++i;
    }
    if (all_stop_requested) ClearAll(list);
}

void Play(Int_3FPOINT position, const std::string& file, bool is2d, float volume, bool loop, bool updateIfPlaying,
          double pitchPercent, int32_t id, bool inCabin, bool headRelative, bool effects, float master,
          bool untracked, SoundReader& reader) {
    PlayerState& st = State();
    const bool chatter = SoundThread::IsChatterSound(file);
    PlayerSystem& ps = chatter ? st.chatter : st.main;
    const std::string name = WithoutWav(file);
    if (name.empty()) return;

    // 2-D sounds are never listed, so only a 3-D request can update one; a
    // 2-D request (which may come from any thread) never runs a pass.
    if (updateIfPlaying && !is2d) {
        bool found = false;
        {
            std::lock_guard<std::mutex> lock(st.channel_mutex);
            for (SoundChannel& r : st.channels) {
                if (r.name != name || r.id != id) continue;
                r.pitch_percent = pitchPercent;
                r.position = position;
                r.effects = effects;
                FMOD::System* system = (r.chatter ? st.chatter : st.main).system.load();
                if (effects && !HasUnits(r) && system) {
                    ReleaseUnits(r);
                    CreateUnits(system, r);
                }
                found = true;
                break;
            }
        }
        if (found) {
            Pass(master, reader);
            SetOutput(chatter, reader);
            return;
        }
    }

    auto entry = std::find_if(st.names.begin(), st.names.end(),
                              [&](const SoundBankEntry& e) { return e.name == name; });
    FMOD::Sound* bank = ps.bank[BankFor(is2d, loop)];
    FMOD::System* system = ps.system.load();
    if (entry == st.names.end() || !bank || !system) throw ErrorList(kNotInBank, kNoChannelText);
    FMOD::Sound* sound = nullptr;
    Check(bank->getSubSound(entry->index, &sound));
    if (!sound) throw ErrorList(kNotInBank, kNoChannelText);

    FMOD::Channel* channel = nullptr;
    system->playSound(sound, nullptr, false, &channel);
    if (!channel) ErrorList logged(kNoChannel, kNoChannelText);

    const bool listed = !is2d && !untracked;
    SoundChannel r;
    r.sound = sound;
    r.channel = channel;
    r.id = id;
    r.position = position;
    r.name = name;
    r.volume = volume;
    r.pitch_percent = pitchPercent;
    r.head_relative = headRelative;
    r.loop = loop;
    r.in_cabin = inCabin;
    r.effects = effects;
    r.chatter = chatter;
    // Units are attached by the passes, so only a listed sound gets them.
    if (effects && listed) CreateUnits(system, r);

    PassReads reads(reader);
    if (!is2d) {
        ListenerAtOrigin(system);
        const DOUBLE3_POINT& cam = reads.Camera();
        const FMOD_VECTOR at{static_cast<float>(cam.x) - position.x, static_cast<float>(cam.y) - position.y,
                             static_cast<float>(cam.z) - position.z};
        if (channel) {
            channel->set3DAttributes(&at, nullptr);
            if (loop) channel->setPitch(LoopPitch(pitchPercent));
        }
    }
    if (channel) channel->setPosition(0, FMOD_TIMEUNIT_MS);

    float base = master;
    const float offset = is2d ? 0.0f : reads.Offset(inCabin, master);
    if (chatter) {
        base = static_cast<float>(reader.GetChatterLoudness() * reads.SimMaster()) + volume;
        if (channel) channel->setVolume(base);
    }
    if (channel) channel->setVolume(base > 0.0f ? offset + base + volume : 0.0f);

    Check(system->update());
    if (listed) {
        std::lock_guard<std::mutex> lock(st.channel_mutex);
        st.channels.push_back(std::move(r));
    }
    SetOutput(chatter, reader);
}

void InitFMOD(PlayerSystem& ps, bool second) {
    SwallowStyle(kInitFailed, "InitFMOD(...)", 0, [&] {
        PlayerState& st = State();
        FMOD::System* system = nullptr;
        Check(FMOD::System_Create(&system, kHeaderVersion));
        ps.system = system;
        unsigned version = 0;
        Check(system->getVersion(&version));
        const std::string line = SoundThread::VersionLine(version);
        if (!line.empty()) event_log_write(line);
        Check(system->init(kChannels, FMOD_INIT_NORMAL, nullptr));
        const std::string path = global_get_sounds_path() + kBankFile;
        for (int i = 0; i < 4; ++i) Check(system->createSound(path.c_str(), kBankModes[i], nullptr, &ps.bank[i]));
        if (st.names.empty()) {
            int count = 0;
            ps.bank[0]->getNumSubSounds(&count);
            for (int i = 0; i < count; ++i) {
                FMOD::Sound* sub = nullptr;
                Check(ps.bank[0]->getSubSound(i, &sub));
                if (!sub) continue;
                char name[kNameBytes] = {};
                sub->getName(name, kNameBytes);
                st.names.push_back({i, name});
            }
        }
        const FMOD_RESULT r = system->setDriver(0);
        if (r != FMOD_OK && r != FMOD_ERR_INVALID_HANDLE) Fail(r);
        int driver = 0;
        system->getDriver(&driver);
        if (!second) st.main_driver = driver;
        return 0;
    });
}

}  // namespace

void InitSoundSystems() {
    PlayerState& st = State();
    st.main.system = nullptr;
    st.chatter.system = nullptr;
    st.names.clear();
    InitFMOD(st.main, false);
    InitFMOD(st.chatter, true);
}

void KillFMOD() {
    PlayerState& st = State();
    {
        std::lock_guard<std::mutex> lock(st.channel_mutex);
        st.channels.clear();
    }
    {
        std::lock_guard<std::mutex> lock(st.stop_mutex);
        st.stops.clear();
    }
    SwallowStyle(kKillFailed, "KillFMOD(...)", 0, [&] {
        for (PlayerSystem* ps : {&st.main, &st.chatter})
            for (FMOD::Sound*& bank : ps->bank) {
                if (!bank) continue;
                Check(bank->release());
                bank = nullptr;
            }
        for (PlayerSystem* ps : {&st.main, &st.chatter}) {
            FMOD::System* system = ps->system.load();
            if (!system) continue;
            Check(system->close());
            Check(system->release());
            ps->system = nullptr;
        }
        st.names.clear();
        return 0;
    });
}

namespace SoundThread {

std::string VersionLine(unsigned reported) {
    if (reported + 1 >= kHeaderVersion) return {};
    const auto text = [](unsigned v) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", v);
        std::string s = hex;
        s.insert(1, ".");
        if (s.size() > 4) s.insert(4, ".");
        return s;
    };
    return "FMOD version " + text(reported) + " loaded but " + text(kHeaderVersion) + " expected. Try anyway ...";
}

void PlaySound(Int_3FPOINT position, std::string file, bool is2d, float volume, bool loop, bool updateIfPlaying,
               double pitchPercent, int32_t id, bool inCabin, bool headRelative, bool effects, float masterVolume,
               bool untracked, SoundReader& reader) {
    SwallowStyle(kRunFailed, "SoundThread::RunThread(...)", 0, [&] {
        Play(position, file, is2d, volume, loop, updateIfPlaying, pitchPercent, id, inCabin, headRelative, effects,
             masterVolume, untracked, reader);
        return 0;
    });
}

void RunThread(float masterVolume, SoundReader& reader) {
    SwallowStyle(kRunFailed, "SoundThread::RunThread(...)", 0, [&] {
        Pass(masterVolume, reader);
        return 0;
    });
}

void StopSound(std::string file) {
    const std::string name = WithoutWav(std::move(file));
    if (name.empty()) return;
    PlayerState& st = State();
    std::lock_guard<std::mutex> lock(st.stop_mutex);
    st.stops.push_back(name);
}

bool IsChatterSound(const std::string& file) {
    static const char* const kChatter[] = {"3_people.wav", "2_peoples.wav", "4_people.wav", "4_poeple_loud.wav",
                                           "east_1.wav",   "east_2.wav",    "east_3.wav",   "east_4.wav"};
    for (const char* name : kChatter)
        if (file.find(name) != std::string::npos) return true;
    return false;
}

size_t ListedCount() {
    PlayerState& st = State();
    std::lock_guard<std::mutex> lock(st.channel_mutex);
    return st.channels.size();
}

size_t StopListSize() {
    PlayerState& st = State();
    std::lock_guard<std::mutex> lock(st.stop_mutex);
    return st.stops.size();
}

}  // namespace SoundThread
