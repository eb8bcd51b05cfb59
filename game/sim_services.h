// The game driver's simulator, window, sound and music services: window
// openers, forwarders to the shell and the simulator, the static descriptor
// lookup and the music player's entry points. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XPLMInstance.h"
#include "XPLMScenery.h"
#include "core/seam.h"
#include "core/valuetypes.h"
#include "core/xstring.h"
#include "game/worker_types.h"
#include "source/threads/musicthread.h"

class XWindow;

// What the driver asks of the sound and music players (the process-wide
// state of the music player and the making of its one object). The sound
// and music subsystem installs it; until then sounds stay silent and no
// music player is made.
class SoundPort {
public:
    virtual ~SoundPort() = default;

    // Plays a sound once or looping (the options as G_WRAPPER::PlaySound
    // takes them) at the simulator's master volume.
    virtual void PlaySound(Int_3FPOINT /*point*/, bool /*is2d*/, const XString& /*file*/, double /*volume*/,
                           bool /*updateIfPlaying*/, double /*pitch*/, int32_t /*id*/, bool /*inCabin*/,
                           bool /*headRelative*/, bool /*effects*/, bool /*untracked*/, bool /*loop*/,
                           float /*masterVolume*/) {}
    // Queues the name: the next pass stops the listed sounds of that name.
    virtual void StopWav(const XString& /*file*/) {}
    // One pass over the listed 3-D sounds at the simulator's master volume.
    virtual void RunPass(float /*masterVolume*/) {}

    // A new music player (no owner); null when there is none in this build.
    virtual std::unique_ptr<MusicWorker> MakeMusicPlayer() { return nullptr; }
    virtual void SetTrackName(const XString& /*track*/) {}
    virtual void SetPosition(uint32_t /*seconds*/) {}  // a seek request
    virtual void SetVolume(float /*volume*/) {}
    virtual void SetPlaylist(std::vector<MusicTrack>& /*tracks*/) {}  // taken over
    virtual void SetOption(bool /*on*/) {}
    virtual void RequestNextTrack() {}
    virtual void RequestPreviousTrack() {}
    // Stream name, position, length and list row; returns 1 while playing.
    virtual uint8_t GetState(XString& /*name*/, uint32_t* /*position*/, uint32_t* /*length*/,
                             uint32_t* /*row*/) {
        return 0;
    }
    // Current track and position; returns 1 while playing.
    virtual uint8_t GetTrack(XString& /*track*/, uint32_t* /*position*/) { return 0; }
    // Artist, title and album from the player's list; outs unchanged when unknown.
    virtual void GetTrackInfo(const XString& /*track*/, XString* /*artist*/, XString* /*title*/,
                              XString* /*album*/) {}
    // The output devices (number, name) and the current driver index.
    virtual bool GetSoundDrivers(std::vector<MusicDriver>& /*drivers*/, int32_t* /*current*/) { return false; }
    // The output driver (index from 0) the music uses.
    virtual void SetDevice(int32_t /*index*/) {}
};

// One entry of the static descriptor table.
struct StaticDescriptor {
    uint32_t id = 0;
    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    int32_t value = 0;
    uint8_t flag3 = 0;
    Int_COLOR color{0, 0, 0, 1.0f};
    uint32_t text_id = 0;
    XString text1;
    XString text2;
    XString text3;
    int32_t value1 = 0;
    int32_t value2 = 0;
};

namespace G_WRAPPER {

// The installed sound port (Seam<SoundPort>).
inline SoundPort& Sound() { return Seam<SoundPort>::Get(); }

// Hands a one-shot sound at the point to the sound player, only while sound
// is switched on; the two unnamed options are not used.
void PlaySound(Int_3FPOINT point, bool is2d, XString file, bool, double, double volume, bool updateIfPlaying,
               double pitch, int32_t id, bool inCabin, bool headRelative, bool effects, bool untracked);
// The same for a looping sound; a looping 3-D sound is always listed.
void PlaySoundAt(Int_3FPOINT point, bool is2d, XString file, bool, double, double volume, bool updateIfPlaying,
                 double pitch, int32_t id, bool inCabin, bool headRelative, bool effects);
// The shared body of the two, with the loop flag and `untracked`.
void PlaySoundEx(Int_3FPOINT point, bool is2d, const XString& file, double volume, bool updateIfPlaying,
                 double pitch, int32_t id, bool inCabin, bool headRelative, bool effects, bool loop, bool untracked);
// While sound is on: queues the name for the sound player's next pass.
void StopWav(XString file);
// While sound is on: hands the simulator's master volume to the sound
// player and runs it once.
void UpdateSoundVolume();
// The simulator's master volume ratio: read on the simulator thread (and
// kept), elsewhere the value read there last.
float SoundMasterVolume();

// Window openers: each creates its window by name (mode 0, no value, no text).
void OpenMainWindow();
void OpenEmployeeWindow();
void OpenMapWindow();
void OpenNotepadWindow();
void OpenRestoreWindow();
void OpenSettingsWindow();
void OpenTabletWindow();
void OpenForceSetFBOWindow();
// Restart the aircraft or the cities stage for the window, then open the splash screen.
void StartAircraftReload(XWindow* window);
void StartCityReload(XWindow* window);

// Windows, mouse, camera, terrain, coordinates and objects.
void SetWindowGeometry(XWindow* window, Int_RECT rect);  // VR aware
void SetWindowResizingLimits(XWindow* window, int minWidth, int minHeight, int maxWidth, int maxHeight);
void FocusWindow(XWindow* window);
void ReleaseKeyboardFocus();
void SetWindowTimer(XWindow* window);
bool IsWindowOnTopAt(XWindow* window, Int_POINT point);
Int_POINT GetMousePosition();
void GetCameraPosition(double* x, double* y, double* z, double* heading, double* pitch, bool useView);
void GetCameraPosition(double* x, double* y, double* z);
double GetTerrainHeight(double x, double y, double z);
bool IsWaterAt(double lat, double lon);
// Local to world; the altitude is dropped.
void LocalToWorld(double x, double y, double z, double* lat, double* lon);
// World at elevation 0 to local.
void WorldToLocal(double lat, double lon, double* x, double* y, double* z);
void WorldToLocalPoint(double lat, double lon, DOUBLE3_POINT& point);
XPLMObjectRef LoadObject(XString path);
XPLMInstanceRef CreateInstance(XPLMObjectRef object);
// An instance whose drawing reads the named data references (a list ended
// by null, as the simulator takes it; null for none).
XPLMInstanceRef CreateInstanceWithDataRefs(XPLMObjectRef object, const char** dataRefs);
// The simulator's mean time between failures in hours for the current
// aircraft; 0 while the game's maintenance does not apply to it.
double GetMeanTimeBetweenFailures();
// The flight recording's height above ground is above 5.0 m.
bool IsAirborne();
bool IsDoorOrCanopyOpen();
// Does nothing: the text is dropped.
void DebugMessage(XString text);

// The copy of the entry with that id, else an empty record (colour 0, 0, 0, 1.0).
StaticDescriptor GetStaticDescriptor(uint32_t id);

// Music. An empty track does nothing; otherwise [MISC] music_track is
// written and the one player is made on first use.
void PlayMusicTrack(XString track, uint32_t position, float volume);
void MusicNextTrack();
void MusicPreviousTrack();
void SetMusicPosition(uint32_t seconds);
void SetMusicVolume(float volume);
void SetMusicPlaylist(std::vector<MusicTrack>& tracks);
void SetMusicOption(bool on);
uint8_t GetMusicState(XString& name, uint32_t* position, uint32_t* length, uint32_t* row);
uint8_t GetMusicTrack(XString& track, uint32_t* position);
void GetMusicTrackInfo(XString track, XString* artist, XString* title, XString* album);
bool GetSoundDrivers(std::vector<MusicDriver>& drivers, int32_t* current);
// Device numbers count from 1 (driver index + 1); below 1 passed on as is.
void SetMusicDevice(int32_t deviceNumber);

}  // namespace G_WRAPPER
