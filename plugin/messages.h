// Messages from the simulator (aircraft, airport, scenery, livery and VR)
// and from the outside maintenance plug-in (account balance, repairs,
// failures). A message acts only when it comes from whom it must: the
// simulator's from the simulator, the maintenance plug-in's from the
// plug-in found by its signature. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "XPLMDefs.h"
#include "core/xstring.h"

// The maintenance plug-in's signature and its message numbers.
inline constexpr const char* kRepSignature = "com.simcoders.rep";
enum : int {
    kRepMsgUnused = 1000,
    kRepMsgAskBalance = 1001,
    kRepMsgBalance = 1002,
    kRepMsgRepaired = 1003,
    kRepMsgFailure = 1004,
};

void HandleMessage(XPLMPluginID from, int message, void* param);

// The plane-changed flag: set when the aircraft is unloaded, cleared when
// an airport is loaded; the game loop waits while it is set.
bool IsPlaneChanged();
void SetPlaneChanged(bool changed);
bool IsPlaneUnloaded();

// The in-memory start_always_with_xp: scenery loaded starts the game.
void SetAutoStart(bool on);
bool IsAutoStart();

// The parameter of messages 1003 and 1004: a 32-bit float followed by a
// NUL-terminated failure name. Read within maxBytes (the name ends at the
// first NUL or at the bound); nothing when the amount is not a finite
// number or the name is empty or does not end within the bound, and then
// why names the reason. The amount keeps the sign it came with; the name
// need not be one of the game's failures.
inline constexpr size_t kRepParamBound = 256;
struct RepFailure {
    float amount = 0.0f;
    XString name;  // UTF-8, without the "sim/operation/failures/" prefix
};
std::optional<RepFailure> ReadRepFailure(const void* param, size_t maxBytes = kRepParamBound,
                                         std::string* why = nullptr);

// The maintenance plug-in's id, XPLM_NO_PLUGIN_ID until found.
XPLMPluginID RepPluginId();

// Back to the state at plug-in start (the maintenance plug-in's id stays
// while the process runs, as a found plug-in keeps its id).
void ResetMessageState();
// Forgets the maintenance plug-in too (a fresh simulator in tests).
void ForgetRepPlugin();
