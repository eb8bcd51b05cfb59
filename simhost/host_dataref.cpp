// Data references: the simulator's own, plug-in accessors and shared data.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_set>
#include <memory>

#include "XPLMDataAccess.h"
#include "simhost/host_internal.h"

namespace simhost {
namespace {

constexpr int kArrayTypes = xplmType_IntArray | xplmType_FloatArray;

struct DataRef {
    std::string name;
    int types = 0;
    bool writable = true;
    // Writable, but plug-in writes are dropped (an aircraft that keeps the value itself).
    bool ignore_writes = false;
    bool alive = true;
    // A plug-in reference whose accessors were unregistered: the handle and
    // the name stay, reads give 0, and a new registration adopts it.
    bool orphaned = false;
    // 0: the simulator's own; -2: shared data; otherwise the owning plug-in.
    XPLMPluginID owner = XPLM_PLUGIN_XPLANE;
    // Storage of simulator and shared data.
    double scalar = 0.0;
    std::vector<double> array;
    std::string bytes;
    // Accessors of plug-in data.
    XPLMGetDatai_f ri = nullptr;
    XPLMSetDatai_f wi = nullptr;
    XPLMGetDataf_f rf = nullptr;
    XPLMSetDataf_f wf = nullptr;
    XPLMGetDatad_f rd = nullptr;
    XPLMSetDatad_f wd = nullptr;
    XPLMGetDatavi_f rvi = nullptr;
    XPLMSetDatavi_f wvi = nullptr;
    XPLMGetDatavf_f rvf = nullptr;
    XPLMSetDatavf_f wvf = nullptr;
    XPLMGetDatab_f rb = nullptr;
    XPLMSetDatab_f wb = nullptr;
    void* read_refcon = nullptr;
    void* write_refcon = nullptr;
    // Shared data subscribers.
    struct Notify {
        XPLMDataChanged_f fn;
        void* refcon;
        XPLMPluginID plugin;
    };
    std::vector<Notify> notify;
    std::function<void()> write_hook;
    std::function<void()> host_rule;  // the simulator's own reaction to any write
    int write_count = 0;

    bool has_accessors() const { return owner > 0; }
};

constexpr XPLMPluginID kShared = -2;

struct Registry {
    std::vector<std::unique_ptr<DataRef>> all;  // handles stay valid until init
    std::map<std::string, DataRef*> by_name;
    std::vector<DataRef*> order;  // live references in creation order
    std::unordered_set<const DataRef*> handles;
};

Registry& reg() {
    static Registry r;
    return r;
}

DataRef* lookup(const std::string& name) {
    auto it = reg().by_name.find(name);
    return it == reg().by_name.end() ? nullptr : it->second;
}

DataRef* require(const std::string& name) {
    DataRef* d = lookup(name);
    if (!d) throw std::out_of_range("simhost: no data reference named \"" + name + "\"");
    return d;
}

DataRef* add(const std::string& name) {
    auto& r = reg();
    if (DataRef* old = lookup(name)) {
        old->alive = false;
        std::erase(r.order, old);
    }
    r.all.push_back(std::make_unique<DataRef>());
    DataRef* d = r.all.back().get();
    r.handles.insert(d);
    d->name = name;
    r.by_name[name] = d;
    r.order.push_back(d);
    return d;
}

// A handle from the plug-in: null or stale handles read as nothing.
DataRef* live(XPLMDataRef ref) {
    auto* d = static_cast<DataRef*>(ref);
    if (!d || !reg().handles.count(d)) return nullptr;
    return d->alive && !d->orphaned ? d : nullptr;
}

void orphan(DataRef& d) {
    const std::string name = d.name;
    auto notify = std::move(d.notify);
    d = DataRef{};
    d.name = name;
    d.notify = std::move(notify);
    d.orphaned = true;
    d.owner = XPLM_NO_PLUGIN_ID;
    std::erase(reg().order, &d);
}

void after_write(DataRef& d, XPLMPluginID writer) {
    d.write_count += 1;
    if (d.owner == kShared) {
        auto subs = d.notify;
        for (auto& n : subs) {
            if (n.plugin == writer) continue;  // the writer knows already
            simhost::detail::PluginCallback ctx(n.plugin, CallbackKind::DataRefNotify, d.name);
            n.fn(n.refcon);
        }
    }
    if (d.write_hook) d.write_hook();
}

// ---- Reads, as the plug-in or the host sees them.

int read_i(DataRef& d) {
    if (!(d.types & xplmType_Int)) return 0;
    if (d.has_accessors()) {
        if (!d.ri) return 0;
        PluginContext ctx(d.owner);
        return d.ri(d.read_refcon);
    }
    return static_cast<int>(d.scalar);
}

float read_f(DataRef& d) {
    if (!(d.types & xplmType_Float)) return 0.0f;
    if (d.has_accessors()) {
        if (!d.rf) return 0.0f;
        PluginContext ctx(d.owner);
        return d.rf(d.read_refcon);
    }
    return static_cast<float>(d.scalar);
}

double read_d(DataRef& d) {
    if (!(d.types & xplmType_Double)) return 0.0;
    if (d.has_accessors()) {
        if (!d.rd) return 0.0;
        PluginContext ctx(d.owner);
        return d.rd(d.read_refcon);
    }
    return d.scalar;
}

template <typename T>
int read_array(DataRef& d, int type, T* out, int offset, int max) {
    if (!(d.types & type)) return 0;
    if (d.has_accessors()) {
        PluginContext ctx(d.owner);
        if constexpr (std::is_same_v<T, int>) {
            return d.rvi ? d.rvi(d.read_refcon, out, offset, max) : 0;
        } else {
            return d.rvf ? d.rvf(d.read_refcon, out, offset, max) : 0;
        }
    }
    const int size = static_cast<int>(d.array.size());
    if (!out) return size;
    if (offset < 0 || max <= 0 || offset >= size) return 0;
    const int n = std::min(max, size - offset);
    for (int i = 0; i < n; ++i) out[i] = static_cast<T>(d.array[offset + i]);
    return n;
}

int read_b(DataRef& d, void* out, int offset, int max) {
    if (!(d.types & xplmType_Data)) return 0;
    if (d.has_accessors()) {
        if (!d.rb) return 0;
        PluginContext ctx(d.owner);
        return d.rb(d.read_refcon, out, offset, max);
    }
    const int size = static_cast<int>(d.bytes.size());
    if (!out) return size;
    if (offset < 0 || max <= 0 || offset >= size) return 0;
    const int n = std::min(max, size - offset);
    std::memcpy(out, d.bytes.data() + offset, static_cast<std::size_t>(n));
    return n;
}

// ---- Writes. `host` writes ignore the writable flag and the type check of
// the simulator's own storage.

void write_scalar(DataRef& d, int type, double v, bool host) {
    if (d.has_accessors()) {
        if (!(d.types & type) || (!d.writable && !host)) return;
        PluginContext ctx(d.owner);
        if (type == xplmType_Int && d.wi) d.wi(d.write_refcon, static_cast<int>(v));
        if (type == xplmType_Float && d.wf) d.wf(d.write_refcon, static_cast<float>(v));
        if (type == xplmType_Double && d.wd) d.wd(d.write_refcon, v);
        return;
    }
    if (!host && (!(d.types & type) || !d.writable || d.ignore_writes)) return;
    d.scalar = v;
    if (d.host_rule) d.host_rule();
    if (!host) after_write(d, current_plugin());
}

template <typename T>
void write_array(DataRef& d, int type, const T* in, int offset, int count, bool host) {
    if (!in || count <= 0 || offset < 0) return;
    if (d.has_accessors()) {
        if (!(d.types & type) || (!d.writable && !host)) return;
        PluginContext ctx(d.owner);
        std::vector<T> copy(in, in + count);
        if constexpr (std::is_same_v<T, int>) {
            if (d.wvi) d.wvi(d.write_refcon, copy.data(), offset, count);
        } else {
            if (d.wvf) d.wvf(d.write_refcon, copy.data(), offset, count);
        }
        return;
    }
    if (!host && (!(d.types & type) || !d.writable)) return;
    const int size = static_cast<int>(d.array.size());
    for (int i = 0; i < count && offset + i < size; ++i) d.array[offset + i] = in[i];
    if (!host) after_write(d, current_plugin());
}

void write_b(DataRef& d, const void* in, int offset, int length, bool host) {
    if (!in || length <= 0 || offset < 0) return;
    if (d.has_accessors()) {
        if (!(d.types & xplmType_Data) || (!d.writable && !host) || !d.wb) return;
        PluginContext ctx(d.owner);
        std::string copy(static_cast<const char*>(in), static_cast<std::size_t>(length));
        d.wb(d.write_refcon, copy.data(), offset, length);
        return;
    }
    if (!host && (!(d.types & xplmType_Data) || !d.writable)) return;
    const int size = static_cast<int>(d.bytes.size());
    const int n = std::min(length, size - offset);
    if (n > 0) std::memcpy(d.bytes.data() + offset, in, static_cast<std::size_t>(n));
    if (!host) after_write(d, current_plugin());
}

int array_size_of(DataRef& d) {
    if (d.types & xplmType_Data) return read_b(d, nullptr, 0, 0);
    if (d.types & xplmType_FloatArray) return read_array<float>(d, xplmType_FloatArray, nullptr, 0, 0);
    if (d.types & xplmType_IntArray) return read_array<int>(d, xplmType_IntArray, nullptr, 0, 0);
    return 0;
}

double parse_number(const std::string& name, const std::string& text) {
    std::string t = text;
    t.erase(0, t.find_first_not_of(" \t"));
    t.erase(t.find_last_not_of(" \t") + 1);
    double v = 0.0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size())
        throw std::invalid_argument("simhost: \"" + text + "\" is not a number for " + name);
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Host side

void define_dataref(const std::string& name, int types, int array_size, bool writable) {
    DataRef* d = add(name);
    d->types = types;
    d->writable = writable;
    d->owner = XPLM_PLUGIN_XPLANE;
    if (types & kArrayTypes) d->array.assign(static_cast<std::size_t>(std::max(array_size, 0)), 0.0);
    if (types & xplmType_Data) d->bytes.assign(static_cast<std::size_t>(std::max(array_size, 0)), '\0');
}

bool has_dataref(const std::string& name) { return lookup(name) != nullptr; }

void remove_dataref(const std::string& name) {
    DataRef* d = lookup(name);
    if (!d) return;
    d->alive = false;
    std::erase(reg().order, d);
    reg().by_name.erase(name);
}

void set_ignore_writes(const std::string& name, bool ignore) { require(name)->ignore_writes = ignore; }

void set_int(const std::string& name, int value) {
    DataRef* d = require(name);
    write_scalar(*d, d->has_accessors() ? xplmType_Int : 0, value, true);
}
void set_float(const std::string& name, float value) {
    DataRef* d = require(name);
    write_scalar(*d, d->has_accessors() ? xplmType_Float : 0, value, true);
}
void set_double(const std::string& name, double value) {
    DataRef* d = require(name);
    write_scalar(*d, d->has_accessors() ? xplmType_Double : 0, value, true);
}

int get_int(const std::string& name) {
    DataRef* d = require(name);
    if (d->types & xplmType_Int) return read_i(*d);
    if (d->types & xplmType_Double) return static_cast<int>(read_d(*d));
    return static_cast<int>(read_f(*d));
}
float get_float(const std::string& name) {
    DataRef* d = require(name);
    if (d->types & xplmType_Float) return read_f(*d);
    if (d->types & xplmType_Double) return static_cast<float>(read_d(*d));
    return static_cast<float>(read_i(*d));
}
double get_double(const std::string& name) {
    DataRef* d = require(name);
    if (d->types & xplmType_Double) return read_d(*d);
    if (d->types & xplmType_Float) return read_f(*d);
    return read_i(*d);
}

void set_ints(const std::string& name, const std::vector<int>& values, int offset) {
    DataRef* d = require(name);
    write_array<int>(*d, xplmType_IntArray, values.data(), offset, static_cast<int>(values.size()), true);
}
void set_floats(const std::string& name, const std::vector<float>& values, int offset) {
    DataRef* d = require(name);
    write_array<float>(*d, xplmType_FloatArray, values.data(), offset, static_cast<int>(values.size()), true);
}
void set_bytes(const std::string& name, const std::string& bytes, int offset) {
    DataRef* d = require(name);
    if (!d->has_accessors()) {
        // The simulator's byte data is fixed-size: clear the tail so a
        // shorter text reads back as that text.
        if (offset >= 0 && offset < static_cast<int>(d->bytes.size()))
            std::fill(d->bytes.begin() + offset, d->bytes.end(), '\0');
    }
    write_b(*d, bytes.data(), offset, static_cast<int>(bytes.size()), true);
}

std::vector<int> get_ints(const std::string& name) {
    DataRef* d = require(name);
    std::vector<int> out(static_cast<std::size_t>(std::max(array_size_of(*d), 0)));
    int type = d->types & xplmType_IntArray ? xplmType_IntArray : xplmType_FloatArray;
    if (type == xplmType_IntArray) {
        out.resize(static_cast<std::size_t>(read_array<int>(*d, type, out.data(), 0, static_cast<int>(out.size()))));
    } else {
        std::vector<float> f(out.size());
        f.resize(static_cast<std::size_t>(read_array<float>(*d, type, f.data(), 0, static_cast<int>(f.size()))));
        out.assign(f.begin(), f.end());
    }
    return out;
}
std::vector<float> get_floats(const std::string& name) {
    DataRef* d = require(name);
    std::vector<float> out(static_cast<std::size_t>(std::max(array_size_of(*d), 0)));
    if (d->types & xplmType_FloatArray) {
        out.resize(static_cast<std::size_t>(
            read_array<float>(*d, xplmType_FloatArray, out.data(), 0, static_cast<int>(out.size()))));
    } else {
        std::vector<int> i(out.size());
        i.resize(static_cast<std::size_t>(
            read_array<int>(*d, xplmType_IntArray, i.data(), 0, static_cast<int>(i.size()))));
        out.assign(i.begin(), i.end());
    }
    return out;
}
std::string get_bytes(const std::string& name) {
    DataRef* d = require(name);
    std::string out(static_cast<std::size_t>(std::max(read_b(*d, nullptr, 0, 0), 0)), '\0');
    out.resize(static_cast<std::size_t>(read_b(*d, out.data(), 0, static_cast<int>(out.size()))));
    return out;
}

void set_from_text(const std::string& name, const std::string& text, int offset) {
    DataRef* d = require(name);
    if (d->types & xplmType_Data) {
        set_bytes(name, text, offset);
    } else if (d->types & kArrayTypes) {
        std::vector<float> values;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t comma = text.find(',', start);
            if (comma == std::string::npos) comma = text.size();
            values.push_back(static_cast<float>(parse_number(name, text.substr(start, comma - start))));
            start = comma + 1;
        }
        if (d->types & xplmType_FloatArray) {
            set_floats(name, values, offset);
        } else {
            set_ints(name, std::vector<int>(values.begin(), values.end()), offset);
        }
    } else {
        if (offset != 0) throw std::invalid_argument("simhost: " + name + " is not an array");
        double v = parse_number(name, text);
        if (d->types & xplmType_Double) set_double(name, v);
        else if (d->types & xplmType_Float) set_float(name, static_cast<float>(v));
        else set_int(name, static_cast<int>(std::lround(v)));
    }
}

void detail::set_host_rule(const std::string& name, std::function<void()> rule) {
    require(name)->host_rule = std::move(rule);
}

void set_dataref_write_hook(const std::string& name, std::function<void()> hook) {
    require(name)->write_hook = std::move(hook);
}

int dataref_write_count(const std::string& name) { return require(name)->write_count; }

namespace detail {

void reset_datarefs() {
    auto& r = reg();
    r.by_name.clear();
    r.order.clear();
    r.handles.clear();
    r.all.clear();
}

int count_plugin_datarefs(XPLMPluginID id) {
    int n = 0;
    for (auto& p : reg().all)
        if (p->alive && p->owner == id) ++n;
    return n;
}

void forget_plugin_datarefs(XPLMPluginID id) {
    auto& r = reg();
    for (auto& p : r.all) {
        DataRef& d = *p;
        std::erase_if(d.notify, [id](const DataRef::Notify& n) { return n.plugin == id; });
        if (d.alive && d.owner == id) orphan(d);
    }
}

}  // namespace detail
}  // namespace simhost

// ---------------------------------------------------------------------------
// Simulator API

using simhost::DataRef;

XPLM_API int XPLMCountDataRefs(void) {
    SIMHOST_ENTRY(0);
    return static_cast<int>(simhost::reg().order.size());
}

XPLM_API void XPLMGetDataRefsByIndex(int offset, int count, XPLMDataRef* outDataRefs) {
    SIMHOST_ENTRY();
    auto& order = simhost::reg().order;
    if (!outDataRefs || offset < 0 || count <= 0) return;
    for (int i = 0; i < count; ++i) {
        const std::size_t k = static_cast<std::size_t>(offset + i);
        outDataRefs[i] = k < order.size() ? order[k] : nullptr;
    }
}

XPLM_API void XPLMGetDataRefInfo(XPLMDataRef inDataRef, XPLMDataRefInfo_t* outInfo) {
    SIMHOST_ENTRY();
    DataRef* d = simhost::live(inDataRef);
    if (!outInfo || outInfo->structSize < static_cast<int>(sizeof(XPLMDataRefInfo_t))) return;
    if (!d) {
        outInfo->name = nullptr;
        outInfo->type = xplmType_Unknown;
        outInfo->writable = 0;
        outInfo->owner = XPLM_NO_PLUGIN_ID;
        return;
    }
    outInfo->name = d->name.c_str();
    outInfo->type = d->types;
    outInfo->writable = d->writable ? 1 : 0;
    outInfo->owner = d->owner == simhost::kShared ? XPLM_NO_PLUGIN_ID : d->owner;
}

XPLM_API XPLMDataRef XPLMFindDataRef(const char* inDataRefName) {
    SIMHOST_ENTRY(nullptr);
    if (!inDataRefName) return nullptr;
    return simhost::lookup(inDataRefName);
}

XPLM_API int XPLMCanWriteDataRef(XPLMDataRef inDataRef) {
    SIMHOST_ENTRY(0);
    DataRef* d = simhost::live(inDataRef);
    return d && d->writable ? 1 : 0;
}

XPLM_API int XPLMIsDataRefGood(XPLMDataRef inDataRef) {
    SIMHOST_ENTRY(0);
    return simhost::live(inDataRef) ? 1 : 0;
}

XPLM_API XPLMDataTypeID XPLMGetDataRefTypes(XPLMDataRef inDataRef) {
    SIMHOST_ENTRY(xplmType_Unknown);
    DataRef* d = simhost::live(inDataRef);
    return d ? d->types : xplmType_Unknown;
}

XPLM_API int XPLMGetDatai(XPLMDataRef inDataRef) {
    SIMHOST_ENTRY(0);
    DataRef* d = simhost::live(inDataRef);
    return d ? simhost::read_i(*d) : 0;
}
XPLM_API void XPLMSetDatai(XPLMDataRef inDataRef, int inValue) {
    SIMHOST_ENTRY();
    if (DataRef* d = simhost::live(inDataRef)) simhost::write_scalar(*d, xplmType_Int, inValue, false);
}
XPLM_API float XPLMGetDataf(XPLMDataRef inDataRef) {
    SIMHOST_ENTRY(0.0f);
    DataRef* d = simhost::live(inDataRef);
    return d ? simhost::read_f(*d) : 0.0f;
}
XPLM_API void XPLMSetDataf(XPLMDataRef inDataRef, float inValue) {
    SIMHOST_ENTRY();
    if (DataRef* d = simhost::live(inDataRef)) simhost::write_scalar(*d, xplmType_Float, inValue, false);
}
XPLM_API double XPLMGetDatad(XPLMDataRef inDataRef) {
    SIMHOST_ENTRY(0.0);
    DataRef* d = simhost::live(inDataRef);
    return d ? simhost::read_d(*d) : 0.0;
}
XPLM_API void XPLMSetDatad(XPLMDataRef inDataRef, double inValue) {
    SIMHOST_ENTRY();
    if (DataRef* d = simhost::live(inDataRef)) simhost::write_scalar(*d, xplmType_Double, inValue, false);
}
XPLM_API int XPLMGetDatavi(XPLMDataRef inDataRef, int* outValues, int inOffset, int inMax) {
    SIMHOST_ENTRY(0);
    DataRef* d = simhost::live(inDataRef);
    return d ? simhost::read_array<int>(*d, xplmType_IntArray, outValues, inOffset, inMax) : 0;
}
XPLM_API void XPLMSetDatavi(XPLMDataRef inDataRef, int* inValues, int inoffset, int inCount) {
    SIMHOST_ENTRY();
    if (DataRef* d = simhost::live(inDataRef))
        simhost::write_array<int>(*d, xplmType_IntArray, inValues, inoffset, inCount, false);
}
XPLM_API int XPLMGetDatavf(XPLMDataRef inDataRef, float* outValues, int inOffset, int inMax) {
    SIMHOST_ENTRY(0);
    DataRef* d = simhost::live(inDataRef);
    return d ? simhost::read_array<float>(*d, xplmType_FloatArray, outValues, inOffset, inMax) : 0;
}
XPLM_API void XPLMSetDatavf(XPLMDataRef inDataRef, float* inValues, int inoffset, int inCount) {
    SIMHOST_ENTRY();
    if (DataRef* d = simhost::live(inDataRef))
        simhost::write_array<float>(*d, xplmType_FloatArray, inValues, inoffset, inCount, false);
}
XPLM_API int XPLMGetDatab(XPLMDataRef inDataRef, void* outValue, int inOffset, int inMaxBytes) {
    SIMHOST_ENTRY(0);
    DataRef* d = simhost::live(inDataRef);
    return d ? simhost::read_b(*d, outValue, inOffset, inMaxBytes) : 0;
}
XPLM_API void XPLMSetDatab(XPLMDataRef inDataRef, void* inValue, int inOffset, int inLength) {
    SIMHOST_ENTRY();
    if (DataRef* d = simhost::live(inDataRef)) simhost::write_b(*d, inValue, inOffset, inLength, false);
}

XPLM_API XPLMDataRef XPLMRegisterDataAccessor(
    const char* inDataName, XPLMDataTypeID inDataType, int inIsWritable,
    XPLMGetDatai_f inReadInt, XPLMSetDatai_f inWriteInt, XPLMGetDataf_f inReadFloat,
    XPLMSetDataf_f inWriteFloat, XPLMGetDatad_f inReadDouble, XPLMSetDatad_f inWriteDouble,
    XPLMGetDatavi_f inReadIntArray, XPLMSetDatavi_f inWriteIntArray,
    XPLMGetDatavf_f inReadFloatArray, XPLMSetDatavf_f inWriteFloatArray,
    XPLMGetDatab_f inReadData, XPLMSetDatab_f inWriteData, void* inReadRefcon,
    void* inWriteRefcon) {
    SIMHOST_ENTRY(nullptr);
    if (!inDataName || !*inDataName) return nullptr;
    DataRef* orphan = simhost::lookup(inDataName);
    if (orphan && orphan->orphaned) {
        orphan->orphaned = false;
        simhost::reg().order.push_back(orphan);
    } else if (orphan) {
        simhost::detail::log_line(std::string("simhost: data reference ") + inDataName +
                                  " is already registered; the new accessor is refused\n");
        return nullptr;
    }
    DataRef* d = orphan ? orphan : simhost::add(inDataName);
    d->types = inDataType;
    d->writable = inIsWritable != 0;
    d->owner = simhost::current_plugin();
    if (d->owner <= 0) d->owner = 1;
    d->ri = inReadInt;
    d->wi = inWriteInt;
    d->rf = inReadFloat;
    d->wf = inWriteFloat;
    d->rd = inReadDouble;
    d->wd = inWriteDouble;
    d->rvi = inReadIntArray;
    d->wvi = inWriteIntArray;
    d->rvf = inReadFloatArray;
    d->wvf = inWriteFloatArray;
    d->rb = inReadData;
    d->wb = inWriteData;
    d->read_refcon = inReadRefcon;
    d->write_refcon = inWriteRefcon;
    return d;
}

XPLM_API void XPLMUnregisterDataAccessor(XPLMDataRef inDataRef) {
    SIMHOST_ENTRY();
    DataRef* d = simhost::live(inDataRef);
    if (!d || !d->has_accessors() || d->owner != simhost::current_plugin()) return;
    simhost::orphan(*d);
}

XPLM_API int XPLMShareData(const char* inDataName, XPLMDataTypeID inDataType,
                           XPLMDataChanged_f inNotificationFunc, void* inNotificationRefcon) {
    SIMHOST_ENTRY(0);
    if (!inDataName || !*inDataName) return 0;
    DataRef* d = simhost::lookup(inDataName);
    if (!d) {
        const bool array = inDataType & simhost::kArrayTypes;
        simhost::define_dataref(inDataName, inDataType, array ? 8 : 0, true);
        d = simhost::lookup(inDataName);
        if (inDataType & xplmType_Data) d->bytes.assign(256, '\0');
        d->owner = simhost::kShared;
    } else if (d->owner != simhost::kShared || d->types != inDataType) {
        return 0;
    }
    if (inNotificationFunc)
        d->notify.push_back({inNotificationFunc, inNotificationRefcon, simhost::current_plugin()});
    return 1;
}

XPLM_API int XPLMUnshareData(const char* inDataName, XPLMDataTypeID inDataType,
                             XPLMDataChanged_f inNotificationFunc, void* inNotificationRefcon) {
    SIMHOST_ENTRY(0);
    if (!inDataName) return 0;
    DataRef* d = simhost::lookup(inDataName);
    if (!d || d->owner != simhost::kShared || d->types != inDataType) return 0;
    auto before = d->notify.size();
    std::erase_if(d->notify, [&](const DataRef::Notify& n) {
        return n.fn == inNotificationFunc && n.refcon == inNotificationRefcon;
    });
    return d->notify.size() != before ? 1 : 0;
}
