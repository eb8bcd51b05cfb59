#include "source/threads/musicthread.h"

#include <cstdio>
#include <mutex>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/language.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "platform/fmod/fmod_core.h"

namespace {

constexpr unsigned int kMusicHeaderVersion = 0x20204;
constexpr FMOD_MODE kStreamMode = 9;  // FMOD_LOOP_OFF | FMOD_2D
constexpr int64_t kPassNs = 50'000'000;
constexpr int kNameBuffer = 254;

// Flags and numbers are atomics; the texts and lists sit behind `lock`,
// which each side holds only for a copy or a short walk of the list.
struct MusicState {
    std::mutex lock;
    XString current_path;
    XString stream_name;
    std::vector<MusicTrack> pending_playlist;
    std::vector<MusicTrack> playlist;

    std::atomic<int32_t> seek_request{0};
    std::atomic<bool> playing{false};
    std::atomic<bool> random_mode{false};
    std::atomic<int32_t> play_position{0};
    std::atomic<int32_t> track_length{0};
    std::atomic<int32_t> current_row{0};
    std::atomic<int32_t> driver{0};
    std::atomic<float> volume{0.0f};
    std::atomic<bool> next_request{false};
    std::atomic<bool> previous_request{false};
    std::atomic<int32_t> current_order{0};
    std::atomic<int32_t> history_length{0};
};

MusicState g_music;

// The texts a status reader got last, kept per reading thread for the
// reads that find the state busy.
thread_local XString t_last_path;
thread_local XString t_last_name;

void Strict(FMOD_RESULT r) {
    if (r != FMOD_OK) throw ErrorList(2010172301u, FMOD_ErrorString(r));
}

void Lenient(FMOD_RESULT r) {
    if (r != FMOD_OK && r != FMOD_ERR_INVALID_HANDLE) throw ErrorList(2010172301u, FMOD_ErrorString(r));
}

bool Readable(const XString& path) {
    if (path.empty()) return false;
    std::FILE* f = std::fopen(global_native_path(path).c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

XString CopyPath() {
    std::lock_guard<std::mutex> hold(g_music.lock);
    return g_music.current_path;
}

void StorePath(const XString& path) {
    std::lock_guard<std::mutex> hold(g_music.lock);
    g_music.current_path = path;
}

void ClearHistory(MusicTrack& t) {
    t.played = false;
    t.order = 0;
}

// The track choice, with the lock held.
XString FirstTrackLocked() {
    std::vector<MusicTrack>& list = g_music.playlist;
    if (list.empty()) return XString();
    XString result;
    bool chosen = false;
    for (MusicTrack& t : list) {
        if (!chosen && !t.file_path.empty()) {
            result = t.file_path;
            chosen = true;
        }
        ClearHistory(t);
    }
    g_music.current_order = 0;
    g_music.history_length = 0;
    return result;
}

XString NextTrackLocked() {
    std::vector<MusicTrack>& list = g_music.playlist;
    if (list.empty()) return XString();
    const XString& current = g_music.current_path;
    if (!g_music.random_mode) {
        XString result;
        bool chosen = false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].file_path != current) continue;
            if (i + 1 < list.size()) {
                ClearHistory(list[i + 1]);
                result = list[i + 1].file_path;
                chosen = true;
                ++i;  // the walk goes on after the chosen record
            } else if (chosen) {
                ClearHistory(list[i]);
            }
        }
        if (!chosen) return FirstTrackLocked();
        return result;
    }
    std::vector<size_t> candidates;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].file_path == current) {
            list[i].played = true;
        } else if (!list[i].played) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        FirstTrackLocked();
        const int k = global_get_random(0, static_cast<int>(list.size()) - 1);
        return list[static_cast<size_t>(k)].file_path;
    }
    const int k = global_get_random(0, static_cast<int>(candidates.size()) - 1);
    return list[candidates[static_cast<size_t>(k)]].file_path;
}

XString PreviousTrackLocked() {
    std::vector<MusicTrack>& list = g_music.playlist;
    if (list.empty()) return XString();
    if (!g_music.random_mode) {
        XString result;
        bool chosen = false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (chosen) {
                ClearHistory(list[i]);
            } else if (i >= 1 && list[i].file_path == g_music.current_path) {
                ClearHistory(list[i - 1]);
                result = list[i - 1].file_path;
                chosen = true;
                ClearHistory(list[i]);
            }
        }
        if (!chosen) return FirstTrackLocked();
        return result;
    }
    XString result;
    if (g_music.current_order < 2) {
        for (MusicTrack& t : list) {
            if (t.order == 1) {
                g_music.history_length = 1;
                result = t.file_path;
            } else {
                ClearHistory(t);
            }
        }
        return result;
    }
    bool found = false;
    for (int32_t k = g_music.current_order - 1; k >= 1; --k) {
        for (MusicTrack& t : list) {
            if (!found && t.order == k) {
                g_music.history_length = k;
                result = t.file_path;
                found = true;
            } else if (found && t.order >= g_music.history_length) {
                ClearHistory(t);
            }
        }
    }
    return result;
}

void ResetMusicState() {
    std::lock_guard<std::mutex> hold(g_music.lock);
    g_music.current_path.clear();
    g_music.stream_name.clear();
    g_music.pending_playlist.clear();
    g_music.playlist.clear();
    g_music.seek_request = 0;
    g_music.playing = false;
    g_music.random_mode = false;
    g_music.play_position = 0;
    g_music.track_length = 0;
    g_music.current_row = 0;
    g_music.driver = 0;
    g_music.volume = 0.0f;
    g_music.next_request = false;
    g_music.previous_request = false;
    g_music.current_order = 0;
    g_music.history_length = 0;
}

void MusicStateDirty(std::vector<std::string>& dirty) {
    std::lock_guard<std::mutex> hold(g_music.lock);
    const bool clean = g_music.current_path.empty() && g_music.stream_name.empty() &&
                       g_music.pending_playlist.empty() && g_music.playlist.empty() &&
                       g_music.seek_request == 0 && !g_music.playing && !g_music.random_mode &&
                       g_music.play_position == 0 && g_music.track_length == 0 && g_music.current_row == 0 &&
                       g_music.driver == 0 && g_music.volume == 0.0f && !g_music.next_request &&
                       !g_music.previous_request && g_music.current_order == 0 && g_music.history_length == 0;
    if (!clean) dirty.emplace_back("music state");
}

}  // namespace

ZL_REGISTER_RESET("music thread", ResetLayer::Source, ResetMusicState, MusicStateDirty)

MusicThread::MusicThread(MusicThread* owner) : owner_(owner) {}

MusicThread::~MusicThread() { StopThread(); }

void MusicThread::Play(const XString& path, int32_t startSeconds, float volume) {
    // The running thread empties the path as it ends, so it is stopped
    // before the new track is set.
    StopThread();
    StorePath(path);
    g_music.seek_request = startSeconds;
    g_music.volume = volume;
    if (!running_) {
        running_ = true;
        stop_ = false;
        idle_ = false;
        thread_ = std::thread(&MusicThread::ThreadMain, this);
    }
}

void MusicThread::StopThread() {
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
        running_ = false;
    }
}

void MusicThread::ThreadMain(MusicThread* owner) {
    try {
        MusicThread worker(owner);
        worker.RunThread();
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2010172143u, global_get_text(1) + "MusicThread(...)");
    }
    owner->running_ = false;
}

void MusicThread::RunThread() {
    MusicThread* owner = owner_ ? owner_ : this;
    FMOD::System* system = nullptr;
    FMOD::Sound* sound = nullptr;
    float applied = g_music.volume;
    const auto releaseTrack = [&system, &sound]() {
        if (sound) {
            FMOD::Sound* s = sound;
            sound = nullptr;
            Strict(s->release());
        }
        if (system) {
            FMOD::System* s = system;
            system = nullptr;
            Strict(s->close());
            Strict(s->release());
        }
    };
    try {
        for (;;) {
            const XString path = CopyPath();
            if (path.empty()) {
                error_log_write(2201161841u, global_get_text(1) + "Filepath missing.");
                break;
            }
            if (!Readable(path)) {
                error_log_write(2201161841u, global_get_text(1) + "File not found: " + path);
                break;
            }
            g_music.playing = true;

            Strict(FMOD::System_Create(&system, kMusicHeaderVersion));
            unsigned int version = 0;
            Strict(system->getVersion(&version));
            Strict(system->init(32, FMOD_INIT_NORMAL, nullptr));
            Strict(system->createStream(path.c_str(), kStreamMode, nullptr, &sound));

            {
                std::lock_guard<std::mutex> hold(g_music.lock);
                for (MusicTrack& t : g_music.playlist) {
                    if (t.file_path != path) continue;
                    g_music.current_row = t.row;
                    g_music.current_order = t.order;
                    if (t.order < 1) {
                        const int32_t next = g_music.history_length + 1;
                        g_music.history_length = next;
                        t.order = next;
                        g_music.current_order = next;
                    }
                    break;
                }
            }

            FMOD::Channel* channel = nullptr;
            Strict(system->playSound(sound, nullptr, false, &channel));
            if (!channel) error_log_write(2010182038u, "Unable to initialize FMOD-Channel!");
            const int32_t start = g_music.seek_request.exchange(0);
            applied = g_music.volume;
            if (channel) {
                channel->setPosition(static_cast<unsigned int>(start > 0 ? start : 0) * 1000u, FMOD_TIMEUNIT_MS);
                channel->setVolume(applied);
            }

            unsigned int lengthMs = 0;
            sound->getLength(&lengthMs, FMOD_TIMEUNIT_MS);
            g_music.track_length = static_cast<int32_t>(lengthMs / 1000);
            char name[kNameBuffer] = {};
            sound->getName(name, kNameBuffer);
            {
                std::lock_guard<std::mutex> hold(g_music.lock);
                g_music.stream_name = XString(name);
            }

            for (;;) {
                Strict(system->update());
                if (channel) {
                    bool isPlaying = false;
                    Lenient(channel->isPlaying(&isPlaying));
                    if (!isPlaying) break;
                    unsigned int positionMs = 0;
                    Lenient(channel->getPosition(&positionMs, FMOD_TIMEUNIT_MS));
                    g_music.play_position = static_cast<int32_t>(positionMs / 1000);
                    const float wanted = g_music.volume;
                    if (wanted != applied) {
                        channel->setVolume(wanted);
                        applied = wanted;
                    }
                    const int32_t seek = g_music.seek_request;
                    if (seek > 0) {
                        channel->setPosition(static_cast<unsigned int>(seek) * 1000u, FMOD_TIMEUNIT_MS);
                        g_music.seek_request = 0;
                    }
                    int usedDriver = 0;
                    system->getDriver(&usedDriver);
                    const int32_t wantedDriver = g_music.driver;
                    if (usedDriver != wantedDriver) Lenient(system->setDriver(wantedDriver));
                    if (g_music.previous_request) {
                        if (g_music.play_position < 4) break;
                        g_music.seek_request = 1;
                    }
                    if (g_music.next_request) break;
                }
                zclock::PauseNs(kPassNs);
                if (owner->stop_) break;
            }

            releaseTrack();
            {
                std::lock_guard<std::mutex> hold(g_music.lock);
                if (!g_music.pending_playlist.empty()) {
                    g_music.playlist = std::move(g_music.pending_playlist);
                    g_music.pending_playlist.clear();
                }
            }
            if (owner->stop_) break;

            const bool wantNext = g_music.next_request;
            const bool wantPrevious = !wantNext && g_music.previous_request;
            XString nextPath;
            {
                std::lock_guard<std::mutex> hold(g_music.lock);
                nextPath = wantPrevious ? PreviousTrackLocked() : NextTrackLocked();
                g_music.current_path = nextPath;
            }
            if (!Readable(nextPath)) {
                error_log_write(2201161841u, global_get_text(1) + "File not found: " + nextPath);
                break;
            }
            if (wantNext) g_music.next_request = false;
            if (wantPrevious) g_music.previous_request = false;
        }
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2010182105u, global_get_text(1) + "MusicThread::RunThread(...)");
    }
    try {
        releaseTrack();
    } catch (...) {
    }
    g_music.playing = false;
    StorePath(XString());
    g_music.play_position = 0;
    owner->idle_ = true;
}

void MusicThread::SetPath(const XString& path) { StorePath(path); }

void MusicThread::SetPlaylist(const std::vector<MusicTrack>& tracks) {
    std::vector<MusicTrack> copy = tracks;
    std::lock_guard<std::mutex> hold(g_music.lock);
    g_music.pending_playlist.swap(copy);
}

void MusicThread::SetPosition(int32_t seconds) { g_music.seek_request = seconds; }
void MusicThread::SetVolume(float volume) { g_music.volume = volume; }
void MusicThread::SetDriver(int32_t index) { g_music.driver = index; }

void MusicThread::SetRandom(bool on) {
    if (!on) FirstTrack();
    g_music.random_mode = on;
}

void MusicThread::Next() { g_music.next_request = true; }
void MusicThread::Previous() { g_music.previous_request = true; }
float MusicThread::GetVolume() { return g_music.volume; }
int32_t MusicThread::GetDriver() { return g_music.driver; }
bool MusicThread::GetRandom() { return g_music.random_mode; }

bool MusicThread::GetPlayState(XString& path, int32_t& seconds) {
    std::unique_lock<std::mutex> hold(g_music.lock, std::try_to_lock);
    if (hold.owns_lock()) t_last_path = g_music.current_path;
    path = t_last_path;
    seconds = g_music.play_position;
    return g_music.playing;
}

bool MusicThread::GetPlayInfo(XString& name, int32_t& seconds, int32_t& length, int32_t& row) {
    std::unique_lock<std::mutex> hold(g_music.lock, std::try_to_lock);
    if (hold.owns_lock()) t_last_name = g_music.stream_name;
    name = t_last_name;
    seconds = g_music.play_position;
    length = g_music.track_length;
    row = g_music.current_row;
    return g_music.playing;
}

void MusicThread::GetTrackInfo(const XString& path, XString& artist, XString& title, XString& album) {
    std::unique_lock<std::mutex> hold(g_music.lock, std::try_to_lock);
    if (!hold.owns_lock()) return;
    for (const MusicTrack& t : g_music.playlist) {
        if (t.file_path != path) continue;
        artist = t.artist;
        title = t.title;
        album = t.album;
        return;
    }
}

bool MusicThread::GetDrivers(std::vector<MusicDriver>& drivers, int32_t& current) {
    drivers.clear();
    FMOD::System* system = nullptr;
    bool ok = false;
    try {
        Strict(FMOD::System_Create(&system, kMusicHeaderVersion));
        unsigned int version = 0;
        Strict(system->getVersion(&version));
        Strict(system->init(32, FMOD_INIT_NORMAL, nullptr));
        int count = 0;
        system->getNumDrivers(&count);
        for (int i = 0; i < count; ++i) {
            char name[kNameBuffer] = {};
            if (system->getDriverInfo(i, name, kNameBuffer, nullptr, nullptr, nullptr, nullptr) == FMOD_OK)
                drivers.push_back(MusicDriver{i + 1, XString(name)});
        }
        int used = 0;
        system->getDriver(&used);
        g_music.driver = used;
        current = used;
        FMOD::System* s = system;
        system = nullptr;
        Strict(s->close());
        Strict(s->release());
        ok = true;
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2010191103u, global_get_text(1) + "MusicThread::GetDrivers(...)");
    }
    // The temporary system goes on every path.
    if (system) {
        system->close();
        system->release();
    }
    return ok;
}

XString MusicThread::FirstTrack() {
    std::lock_guard<std::mutex> hold(g_music.lock);
    return FirstTrackLocked();
}

XString MusicThread::NextTrack() {
    std::lock_guard<std::mutex> hold(g_music.lock);
    return NextTrackLocked();
}

XString MusicThread::PreviousTrack() {
    std::lock_guard<std::mutex> hold(g_music.lock);
    return PreviousTrackLocked();
}

std::vector<MusicTrack> MusicThread::PlaylistCopy() {
    std::lock_guard<std::mutex> hold(g_music.lock);
    return g_music.playlist;
}

void MusicThread::UsePlaylistForTest(std::vector<MusicTrack> tracks, int32_t currentOrder, int32_t historyLength) {
    std::lock_guard<std::mutex> hold(g_music.lock);
    g_music.playlist = std::move(tracks);
    g_music.current_order = currentOrder;
    g_music.history_length = historyLength;
}

int32_t MusicThread::CurrentOrder() { return g_music.current_order; }
int32_t MusicThread::HistoryLength() { return g_music.history_length; }
void MusicThread::ResetState() { ResetMusicState(); }
