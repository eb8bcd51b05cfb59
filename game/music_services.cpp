#include <memory>

#include "game/sound_services.h"
#include "source/threads/musicthread.h"

namespace {

// The driver's one music player: a MusicThread with no owner.
class MusicPlayer : public MusicWorker {
public:
    void StopThread() override { thread_.StopThread(); }
    void Play(const XString& track, uint32_t position, float volume) override {
        thread_.Play(track, static_cast<int32_t>(position), volume);
    }

private:
    MusicThread thread_;
};

}  // namespace

std::unique_ptr<MusicWorker> SoundServices::MakeMusicPlayer() { return std::make_unique<MusicPlayer>(); }

void SoundServices::SetTrackName(const XString& track) { MusicThread::SetPath(track); }
void SoundServices::SetPosition(uint32_t seconds) { MusicThread::SetPosition(static_cast<int32_t>(seconds)); }
void SoundServices::SetVolume(float volume) { MusicThread::SetVolume(volume); }
void SoundServices::SetPlaylist(std::vector<MusicTrack>& tracks) { MusicThread::SetPlaylist(tracks); }
void SoundServices::SetOption(bool on) { MusicThread::SetRandom(on); }
void SoundServices::RequestNextTrack() { MusicThread::Next(); }
void SoundServices::RequestPreviousTrack() { MusicThread::Previous(); }

uint8_t SoundServices::GetState(XString& name, uint32_t* position, uint32_t* length, uint32_t* row) {
    int32_t seconds = 0;
    int32_t total = 0;
    int32_t listRow = 0;
    const bool playing = MusicThread::GetPlayInfo(name, seconds, total, listRow);
    if (position) *position = static_cast<uint32_t>(seconds);
    if (length) *length = static_cast<uint32_t>(total);
    if (row) *row = static_cast<uint32_t>(listRow);
    return playing ? 1 : 0;
}

uint8_t SoundServices::GetTrack(XString& track, uint32_t* position) {
    int32_t seconds = 0;
    const bool playing = MusicThread::GetPlayState(track, seconds);
    if (position) *position = static_cast<uint32_t>(seconds);
    return playing ? 1 : 0;
}

void SoundServices::GetTrackInfo(const XString& track, XString* artist, XString* title, XString* album) {
    XString a = artist ? *artist : XString();
    XString t = title ? *title : XString();
    XString b = album ? *album : XString();
    MusicThread::GetTrackInfo(track, a, t, b);
    if (artist) *artist = a;
    if (title) *title = t;
    if (album) *album = b;
}

bool SoundServices::GetSoundDrivers(std::vector<MusicDriver>& drivers, int32_t* current) {
    int32_t index = 0;
    const bool ok = MusicThread::GetDrivers(drivers, index);
    if (ok && current) *current = index;
    return ok;
}

void SoundServices::SetDevice(int32_t index) { MusicThread::SetDriver(index); }
