#include "views/settings/import_guard.h"

#include "database/local_db_data.h"
#include "ui/binding.h"

namespace import_guard {

namespace {
constexpr uint64_t kLastId = 4294967295u;
}

namespace {
constexpr const char* kStoppedText = "The import was stopped before its end; nothing was written.";
}

void CheckStop(const JobStop* stop) {
    if (stop && stop->Requested()) throw ErrorList(kStoppedCode, kStoppedText, ErrorList::ToEventLog);
}

bool Stopped(const JobStop* stop) {
    if (!stop || !stop->Requested()) return false;
    event_log_write(kStoppedText);
    return true;
}

StopScope::StopScope(LocalDBData& db, const JobStop* stop) : db_(db) {
    if (!stop) return;
    db_.StopWhen(stop->Flag());
    set_ = true;
}

StopScope::~StopScope() {
    if (set_) db_.StopWhen(nullptr);
}

uint32_t IdOf(const DataCont& value) {
    const int32_t t = value.GetType();
    if (value.IsNull()) return 0;
    if (t == DC_INT || t == DC_UINT || t == DC_UNSIGNED || t == DC_LONG || t == DC_ULONG) return value.GetUInt();
    const double d = ValueToDouble(value);
    return d >= 0.0 && d < static_cast<double>(kLastId) + 1.0 ? static_cast<uint32_t>(d) : 0u;
}

uint64_t HighestId(const DataCont& value) {
    if (value.GetType() == DC_INT) return static_cast<uint32_t>(value.GetInt());
    const double d = ValueToDouble(value);
    if (!(d > 0.0)) return 0;
    return d >= 18446744073709551615.0 ? UINT64_MAX : static_cast<uint64_t>(d);
}

uint64_t IdsLeft(uint64_t highest) { return highest >= kLastId ? 0 : kLastId - highest; }

}  // namespace import_guard
