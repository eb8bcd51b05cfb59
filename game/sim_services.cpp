#include "game/sim_services.h"

#include <array>
#include <atomic>
#include <thread>

#include "XPLMDisplay.h"
#include "XPLMGraphics.h"
#include "core/datacont.h"
#include "core/ini.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "game/aircraft_records.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_types.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {

// The static descriptor table, up to its id-0 end mark (no entries in this build).
const std::array<StaticDescriptor, 1> kStaticDescriptors{};

void OpenByName(const char* name) {
    Seam<ShellWindows>::Get().CreateWindowByName(name, 0, DataCont(), XString());
}

XPLMWindowID HandleOf(XWindow* window) { return window ? window->handle : nullptr; }

// The master volume the simulator thread read last, for 2-D sounds of
// workers; the simulator's default until the first read.
std::atomic<float> g_master_volume{1.0f};

}  // namespace

namespace G_WRAPPER {

void PlaySound(Int_3FPOINT point, bool is2d, XString file, bool, double, double volume, bool updateIfPlaying,
               double pitch, int32_t id, bool inCabin, bool headRelative, bool effects, bool untracked) {
    if (!IsSoundEnabled()) return;
    PlaySoundEx(point, is2d, file, volume, updateIfPlaying, pitch, id, inCabin, headRelative, effects, false,
                untracked);
}

void PlaySoundAt(Int_3FPOINT point, bool is2d, XString file, bool, double, double volume, bool updateIfPlaying,
                 double pitch, int32_t id, bool inCabin, bool headRelative, bool effects) {
    if (!IsSoundEnabled()) return;
    PlaySoundEx(point, is2d, file, volume, updateIfPlaying, pitch, id, inCabin, headRelative, effects, true, false);
}

void PlaySoundEx(Int_3FPOINT point, bool is2d, const XString& file, double volume, bool updateIfPlaying,
                 double pitch, int32_t id, bool inCabin, bool headRelative, bool effects, bool loop, bool untracked) {
    Sound().PlaySound(point, is2d, file, volume, updateIfPlaying, pitch, id, inCabin, headRelative, effects,
                      untracked, loop, SoundMasterVolume());
}

void StopWav(XString file) {
    if (IsSoundEnabled()) Sound().StopWav(file);
}

void UpdateSoundVolume() {
    if (IsSoundEnabled()) Sound().RunPass(SoundMasterVolume());
}

float SoundMasterVolume() {
    // No simulator thread named yet (start-up, tests): this one reads.
    const bool simThread = DbState().simulatorThread.load() == std::thread::id() ||
                           CppSQLite3DB::OnSimulatorThread();
    if (simThread) g_master_volume = static_cast<float>(Seam<ShellSound>::Get().GetMasterVolume());
    return g_master_volume.load();
}

void OpenMainWindow() { OpenByName("ZOLT-Pilot"); }
void OpenEmployeeWindow() { OpenByName("ZOLT-Employee"); }
void OpenMapWindow() { OpenByName("XMap"); }
void OpenNotepadWindow() { OpenByName("Notepad"); }
void OpenRestoreWindow() { OpenByName("Restore"); }
void OpenSettingsWindow() { OpenByName("ZOLT-Settings"); }
void OpenTabletWindow() { OpenByName("XTablet"); }
void OpenForceSetFBOWindow() { OpenByName("ForceSetFBO"); }

void StartAircraftReload(XWindow* window) {
    Seam<ShellStages>::Get().ReInitAircrafts(window);
    OpenByName("SplashScreen");
}

void StartCityReload(XWindow* window) {
    Seam<ShellStages>::Get().ReInitCitiesFor(window);
    OpenByName("SplashScreen");
}

void SetWindowGeometry(XWindow* window, Int_RECT rect) { ui::SetWindowGeometry(HandleOf(window), rect); }

void SetWindowResizingLimits(XWindow* window, int minWidth, int minHeight, int maxWidth, int maxHeight) {
    if (XPLMWindowID handle = HandleOf(window))
        XPLMSetWindowResizingLimits(handle, minWidth, minHeight, maxWidth, maxHeight);
}

void FocusWindow(XWindow* window) { ui::FocusWindow(HandleOf(window)); }

void ReleaseKeyboardFocus() { XPLMTakeKeyboardFocus(nullptr); }

void SetWindowTimer(XWindow* window) { ui::Shell().SetWindowTimer(window); }

bool IsWindowOnTopAt(XWindow* window, Int_POINT point) {
    return ui::IsWindowOnTopAt(HandleOf(window), point);
}

Int_POINT GetMousePosition() { return ui::GetMousePosition(); }

void GetCameraPosition(double* x, double* y, double* z, double* heading, double* pitch, bool useView) {
    Seam<ShellCamera>::Get().GetCameraPosition(x, y, z, heading, pitch, useView);
}

void GetCameraPosition(double* x, double* y, double* z) {
    double heading = 0.0;
    double pitch = 0.0;
    Seam<ShellCamera>::Get().GetCameraPosition(x, y, z, &heading, &pitch, false);
}

double GetTerrainHeight(double x, double y, double z) {
    return Seam<ShellSimData>::Get().GetTerrainHeight(x, y, z);
}

bool IsWaterAt(double lat, double lon) { return Seam<ShellSimData>::Get().IsWaterAt(lat, lon); }

void LocalToWorld(double x, double y, double z, double* lat, double* lon) {
    double alt = 0.0;
    XPLMLocalToWorld(x, y, z, lat, lon, &alt);
}

void WorldToLocal(double lat, double lon, double* x, double* y, double* z) {
    XPLMWorldToLocal(lat, lon, 0.0, x, y, z);
}

void WorldToLocalPoint(double lat, double lon, DOUBLE3_POINT& point) {
    XPLMWorldToLocal(lat, lon, 0.0, &point.x, &point.y, &point.z);
}

XPLMObjectRef LoadObject(XString path) { return XPLMLoadObject(path.c_str()); }

XPLMInstanceRef CreateInstance(XPLMObjectRef object) { return CreateInstanceWithDataRefs(object, nullptr); }

XPLMInstanceRef CreateInstanceWithDataRefs(XPLMObjectRef object, const char** dataRefs) {
    const char* noDataRefs[] = {nullptr};
    return XPLMCreateInstance(object, dataRefs ? dataRefs : noDataRefs);
}

double GetMeanTimeBetweenFailures() {
    return Seam<ShellAircraftSystems>::Get().GetFailureMtbf(GetActAirplane());
}

bool IsAirborne() { return Seam<ShellFlightRecord>::Get().GetStartYAgl() > 5.0f; }

bool IsDoorOrCanopyOpen() {
    return Seam<ShellAircraftSystems>::Get().IsAnyDoorOpen() ||
           Seam<ShellAircraftSystems>::Get().IsCanopyOpen();
}

void DebugMessage(XString) {}

StaticDescriptor GetStaticDescriptor(uint32_t id) {
    for (const StaticDescriptor& entry : kStaticDescriptors) {
        if (entry.id == 0) break;
        if (entry.id == id) return entry;
    }
    return StaticDescriptor();
}

void PlayMusicTrack(XString track, uint32_t position, float volume) {
    if (track.empty() || (track.size() == 1 && track[0] == '\0')) return;
    global_set_ini_value("MISC", "music_track", DataCont(track));
    if (MusicWorker* player = GetMusicWorker()) {
        player->Play(track, position, volume);
        Sound().SetTrackName(track);
        Sound().SetPosition(position);
        return;
    }
    std::unique_ptr<MusicWorker> player = Sound().MakeMusicPlayer();
    if (!player) return;
    player->Play(track, position, volume);
    SetMusicWorker(std::move(player));
}

void MusicNextTrack() { Sound().RequestNextTrack(); }
void MusicPreviousTrack() { Sound().RequestPreviousTrack(); }
void SetMusicPosition(uint32_t seconds) { Sound().SetPosition(seconds); }
void SetMusicVolume(float volume) { Sound().SetVolume(volume); }
void SetMusicPlaylist(std::vector<MusicTrack>& tracks) { Sound().SetPlaylist(tracks); }
void SetMusicOption(bool on) { Sound().SetOption(on); }

uint8_t GetMusicState(XString& name, uint32_t* position, uint32_t* length, uint32_t* row) {
    return Sound().GetState(name, position, length, row);
}

uint8_t GetMusicTrack(XString& track, uint32_t* position) { return Sound().GetTrack(track, position); }

void GetMusicTrackInfo(XString track, XString* artist, XString* title, XString* album) {
    Sound().GetTrackInfo(track, artist, title, album);
}

bool GetSoundDrivers(std::vector<MusicDriver>& drivers, int32_t* current) {
    return Sound().GetSoundDrivers(drivers, current);
}

void SetMusicDevice(int32_t deviceNumber) { Sound().SetDevice(deviceNumber >= 1 ? deviceNumber - 1 : deviceNumber); }

}  // namespace G_WRAPPER
