// The thin layer through which the game and the UI reach the simulator's
// services: mouse and screen, VR, window geometry, scenery objects, the
// terrain probe, textures, the game-update loop's registration, the pause
// state and a few yes/no questions about the aircraft. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "XPLMDisplay.h"
#include "XPLMInstance.h"
#include "XPLMScenery.h"
#include "core/valuetypes.h"
#include "core/xstring.h"

// Forgets the session's simulator objects (plug-in start and stop; the stop
// destroys the probe first).
void ResetSimWrapperState();

// The terrain probe created at plug-in start (null before and after).
void CreateTerrainProbe();
void DestroyTerrainProbe();
XPLMProbeRef TerrainProbe();

void GetMouseLocation(int* x, int* y);
bool IsVREnabled();
double GetMasterVolume();

// Window geometry: in VR the size comes from the VR geometry.
void GetWindowRect(XPLMWindowID window, Int_RECT& out);
void SetWindowRect(XPLMWindowID window, Int_RECT rect);
void SetWindowHidden(XPLMWindowID window, bool hide);
bool IsWindowInFront(XPLMWindowID window);
void BringWindowToFront(XPLMWindowID window);
void SetWindowResizingLimits(XPLMWindowID window, int minWidth, int minHeight, int maxWidth,
                             int maxHeight);

XPLMObjectRef LoadObject(XString path);
void UnloadObject(XPLMObjectRef object);
// dataRefs: names of the data references the object animates with.
XPLMInstanceRef CreateInstance(XPLMObjectRef object, const std::vector<XString>& dataRefs);
void DestroyInstance(XPLMInstanceRef instance);
void SetInstancePosition(XPLMInstanceRef instance, const XPLMDrawInfo_t& position);

// Local y of the terrain under local (x, z); y is not used. When there is
// no probe or it misses, returns 0.0 and sets *hit to false: callers that
// pass hit must not take 0.0 for ground.
double GetTerrainHeight(double x, double y, double z, bool* hit = nullptr);
// Whether the terrain at the point is water; false when the probe misses.
bool IsWaterAt(double latitude, double longitude);

void BindTexture(int textureId);
void GenerateTextureNumbers(int* ids, int count);

// Registration of the per-frame game-update loop (GameUpdateCallback).
void StartGameLoop();
void StopGameLoop();
bool IsGameLoopRunning();

bool IsSimPaused();
bool IsExternalView();
bool IsHeadsetOn();
bool IsAnyDoorOpen();
bool IsCanopyOpen();
void GetPlaneLocalPosition(double* x, double* y, double* z);

// Passes a page or message to the mission tablet (XWindow::OnGameMessage):
// the open tablet when there is one, else a new one (in VR, or when create
// is set), else a request that the menu bar serves.
void ShowTabletTab(uint32_t tab, bool create);
// Reloads the open mission tablet's data; nothing when it is not open.
void ReloadTablet();
