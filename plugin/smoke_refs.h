// The three float data references the plug-in publishes for the smoke effect
// it controls: its value, direction and pitch.
#pragma once

#include "XPLMProcessing.h"

// Registers "sim/durar/object/smoke", "sim/durar/object/smoke_angle" and
// "sim/durar/object/smoke_pitch" (writable floats), stores their handles in
// the data-reference table, sets them to 0.0 and schedules the announcement
// one second later. Runs once per process; later calls do nothing.
void RegisterSmokeDataRefs();

// The game's setters.
void SetSmoke(float value);
void SetSmokeAngle(float value);
void SetSmokePitch(float value);

// Data accessors of the three references (refcon ignored).
float ReadSmoke(void* refcon);
float ReadSmokeAngle(void* refcon);
float ReadSmokePitch(void* refcon);
void WriteSmoke(void* refcon, float value);
void WriteSmokeAngle(void* refcon, float value);
void WriteSmokePitch(void* refcon, float value);

// One-shot flight loop: sends message 0x01000000 with each reference's name
// to the plug-in with the signature "Harlowmede.Zoltair"; returns 0.
float AnnounceSmokeDataRefs(float sinceLastCall, float sinceLastLoop, int counter, void* refcon);

// The simulator was reset under a running process (tests): the next
// RegisterSmokeDataRefs registers again.
void ForgetSmokeDataRefs();
