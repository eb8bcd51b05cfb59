// The two flight loops that serve the top-level windows: the window timer
// (each registered window's OnTimer every 0.15 s) and the deferred
// destruction (closed windows deleted at the earliest 0.5 s after the
// close, never inside the callback that closed them). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "XPLMDisplay.h"

class XWindow;

// Registers the window (null: only the watchdog) for ticks and (re)starts
// the window timer. Inside a tick the registration is queued and applied
// when the tick has walked its list.
bool g_set_window_timer(XWindow* window);
// Drops the window's timer entries at the next tick.
void g_close_timer(XWindow* window);
// Seconds since the last window-timer tick.
double TimeSinceWindowTick();

float WindowTimer(float sinceCall, float sinceLoop, int counter, void* ref);
float WindowDestroyTimer(float sinceCall, float sinceLoop, int counter, void* ref);

// Queues a closed window for deletion (once per window); the caller holds
// the window-list mutex.
void QueueWindowDestroy(XWindow* window);
// A close that found the window list busy: the destroy timer closes the
// window at its next run. Main thread.
void QueueWindowClose(XPLMWindowID handle);
// Registers the deferred destruction unless it ran within the last 3 s.
void EnsureDestroyTimer();

// Plug-in start: both timers not running, generation 0, lists empty.
void ResetWindowTimers();
// Plug-in stop: unregisters every registration of both timers.
void StopWindowTimers();

// For tests: the timer list and the destroy queue as they stand.
std::vector<XWindow*> TimerListSnapshot();
size_t DestroyQueueSize();
// The generation of the newest window-timer registration.
int32_t WindowTimerGeneration();
