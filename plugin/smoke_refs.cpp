#include "plugin/smoke_refs.h"

#include "XPLMDataAccess.h"
#include "XPLMPlugin.h"
#include "core/reset_registry.h"
#include "plugin/datarefs.h"
#include "plugin/entry_guards.h"

namespace {

constexpr const char* kSmoke = "sim/durar/object/smoke";
constexpr const char* kSmokeAngle = "sim/durar/object/smoke_angle";
constexpr const char* kSmokePitch = "sim/durar/object/smoke_pitch";
constexpr int kMsgDataRefAnnounce = 0x01000000;

// The published values and whether they are registered; one object.
struct SmokeState {
    float smoke = 0.0f;
    float smoke_angle = 0.0f;
    float smoke_pitch = 0.0f;
    bool registered = false;
    bool operator==(const SmokeState&) const = default;
};
SmokeState g_smoke_refs;

XPLMDataRef register_one(const char* name, XPLMGetDataf_f read, XPLMSetDataf_f write) {
    XPLMRegisterDataAccessor(name, xplmType_Float, 1, nullptr, nullptr, read, write, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr);
    XPLMDataRef ref = XPLMFindDataRef(name);
    if (ref) XPLMSetDataf(ref, 0.0f);
    return ref;
}

}  // namespace

float ReadSmoke(void*) { return g_smoke_refs.smoke; }
float ReadSmokeAngle(void*) { return g_smoke_refs.smoke_angle; }
float ReadSmokePitch(void*) { return g_smoke_refs.smoke_pitch; }
void WriteSmoke(void*, float value) { g_smoke_refs.smoke = value; }
void WriteSmokeAngle(void*, float value) { g_smoke_refs.smoke_angle = value; }
void WriteSmokePitch(void*, float value) { g_smoke_refs.smoke_pitch = value; }

void SetSmoke(float value) { g_smoke_refs.smoke = value; }
void SetSmokeAngle(float value) { g_smoke_refs.smoke_angle = value; }
void SetSmokePitch(float value) { g_smoke_refs.smoke_pitch = value; }

void RegisterSmokeDataRefs() {
    if (g_smoke_refs.registered) return;
    SimDataRefs& refs = sim_refs();
    refs.smoke = register_one(kSmoke, ReadSmoke, WriteSmoke);
    refs.smoke_angle = register_one(kSmokeAngle, ReadSmokeAngle, WriteSmokeAngle);
    refs.smoke_pitch = register_one(kSmokePitch, ReadSmokePitch, WriteSmokePitch);
    g_smoke_refs.registered = true;
    XPLMRegisterFlightLoopCallback(AnnounceSmokeDataRefs, 1.0f, nullptr);
}

float AnnounceSmokeDataRefs(float, float, int, void*) {
    // Runs once, as after an announcement.
    return RunGuardedOr(guard_sites::kAnnounceSmokeRefs, 0.0f, [] {
        const XPLMPluginID id = XPLMFindPluginBySignature("Harlowmede.Zoltair");
        if (id != XPLM_NO_PLUGIN_ID) {
            for (const char* name : {kSmoke, kSmokeAngle, kSmokePitch})
                XPLMSendMessageToPlugin(id, kMsgDataRefAnnounce, const_cast<char*>(name));
        }
        return 0.0f;
    });
}

void ForgetSmokeDataRefs() {
    g_smoke_refs = SmokeState{};
    SimDataRefs& refs = sim_refs();
    refs.smoke = refs.smoke_angle = refs.smoke_pitch = nullptr;
}

namespace {
void smoke_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "smoke references", g_smoke_refs); }
}  // namespace
ZL_REGISTER_RESET("smoke references", ResetLayer::Plugin, ForgetSmokeDataRefs, smoke_dirty)
