// The list of open top-level windows, their creation by name from the
// window table (gated by the start-up chain), closing, stopping the game and
// the broadcasts to every open window. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "XPLMDisplay.h"
#include "core/datacont.h"
#include "core/xstring.h"
#include "ui/window_desc.h"
#include "ui/window_services.h"

class XWindow;

// Builds the window class of a table row: the row copy, the request's mode,
// the tablet's tab (0 unless opened on a tab) and the request's text.
using WindowBuilder =
    std::function<XWindow*(const WindowDesc& rec, int mode, uint32_t tab, const XString& text)>;

// The class that a window name builds. Names without a class of their own
// build a plain window of the row's size and title.
void RegisterWindowClass(const XString& name, WindowBuilder builder);
void ClearWindowClasses();

// ---- creation ----
XWindow* g_create_window(std::string name, int mode, DataCont value, std::string text);
XWindow* g_create_tablet_window(std::string name, uint32_t tab);
void g_create_wait_window(std::string name, std::string text);

// ---- closing ----
void g_close_window(XPLMWindowID handle);
// The list part of a close: prepares the listed window of the handle and
// queues it for deletion. False (nothing done) while the list is busy.
bool CloseListedWindow(XPLMWindowID handle);
void CloseAllWindowsExcept(XPLMWindowID keep);
void g_stop_Zoltair();
void g_stop_game_msg();

// ---- broadcasts ----
void g_airport_change_msg();

// ---- game clock ----
// Sets the game-clock flag and restarts the game-time accumulator.
void StartGameClock();
bool IsGameClockEnabled();

// ---- pending window requests (icon ids; 20 asks for the tablet) ----
void AddWindowRequest(uint32_t code);
void ClearTabletRequest();
bool IsWindowRequestPending();
std::vector<uint32_t> PendingWindowRequests();

// ---- the window list ----
// A copy of the list, in creation order (closing windows included).
std::vector<XWindow*> WindowListSnapshot();
// The first listed window with that name / simulator handle; null if none.
XWindow* FindListedWindow(const XString& name);
XWindow* FindListedWindowByHandle(XPLMWindowID handle);
// The last listed window that is open and shown; null if none.
XWindow* FrontListedWindow();
bool IsWindowListed(const XWindow* w);
// Guards closing and removal; the deferred destruction try-locks it.
std::mutex& WindowListMutex();
// Removes a window from the list (caller holds WindowListMutex).
void UnlistWindowLocked(XWindow* w);
// Plug-in stop: destroys every listed simulator window and object and
// empties the list.
void DestroyAllWindows();

// Plug-in start and stop: no window listed (any still listed is destroyed),
// game clock off, no pending requests. The window classes stay registered.
void ResetWindowRegistry();
