#include "game/import/airport_loader.h"


#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "core/clock.h"
#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/encoding.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/file_open.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/import/apt_file_check.h"
#include "game/import/apt_line_reader.h"
#include "game/import/country_borders.h"
#include "game/import/line_splitter.h"
#include "game/scenery_pack.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "ui/layouts/airport_import_tables.h"
#include "ui/text_look.h"

namespace {

const char kSceneryListError[] = "Fehler: Beim lesen des Scnenery Paths";

// Numbers as the importers read them: the leading number of the text, 0
// when there is none.
int32_t ToInt(const XString& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    int32_t value = 0;
    std::from_chars(first, last, value);
    return value;
}

// The leading number of the text into value (kept when there is none);
// true when the whole text is that number.
bool ReadDouble(const XString& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    return first != last && error == std::errc() && end == last;
}

double ToDouble(const XString& text)
{
    double value = 0.0;
    ReadDouble(text, value);
    return value;
}

// In single precision; a value no float can hold stays as read (and fails
// the coordinate check).
double ToSingle(const XString& text)
{
    const double value = ToDouble(text);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return value;
    return static_cast<double>(static_cast<float>(value));
}

// A whole decimal number (a leading "+" allowed), as a field that is read as
// one must be.
bool IsNumber(const XString& text)
{
    double value = 0.0;
    return ReadDouble(text, value);
}

// The fields a row must have for what is read of it, and those read as numbers.
struct RowShape {
    int32_t code;
    uint8_t needed;
    std::array<uint8_t, 7> numbers;
    uint8_t count;
};
constexpr RowShape kRowShapes[] = {
    // The code may come from the metadata rows instead of the header's ident.
    {1, 2, {1}, 1},
    {16, 2, {1}, 1},
    {17, 2, {1}, 1},
    {100, 20, {1, 2, 6, 9, 10, 18, 19}, 7},
    {101, 9, {1, 4, 5, 7, 8}, 5},
    {102, 12, {2, 3, 11}, 3},
    {1201, 5, {1, 2, 4}, 3},
    {1202, 4, {1, 2}, 2},
    {1206, 4, {1, 2}, 2},
    {15, 4, {1, 2, 3}, 3},
    {1300, 6, {1, 2, 3}, 3},
    {1301, 2, {}, 0},
    {1302, 2, {}, 0},
};

// Why a row of code cannot be read: too few fields for what is read of it,
// or a field read as a number that is none. Empty when it can be read.
XString RowFault(int32_t code, const std::vector<XString>& fields)
{
    const RowShape* shape = nullptr;
    for (const RowShape& s : kRowShapes) {
        if (s.code == code) shape = &s;
    }
    if (shape == nullptr) {
        return XString();
    }
    const size_t needed = shape->needed;
    if (fields.size() < needed) {
        return "row " + std::to_string(code) + " has " + std::to_string(fields.size()) + " fields, it needs " +
               std::to_string(needed);
    }
    for (size_t n = 0; n < shape->count; ++n) {
        const size_t i = shape->numbers[n];
        if (!IsNumber(fields[i])) {
            return "field " + std::to_string(i) + " of row " + std::to_string(code) + " is no number: \"" +
                   global_cut_to_bytes(fields[i], 20) + "\"";
        }
    }
    return XString();
}

// The aircraft classes of a ramp start of format 1000 (row 15), which names
// none: every class may use it.
const char kAllAircraftClasses[] = "heavy|jets|turboprops|props|helos|fighters";

// A place on the earth: finite, latitude within 90, longitude within 180.
bool ValidPosition(double lat, double lon)
{
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

const XString& Field(const std::vector<XString>& fields, size_t i)
{
    static const XString kEmpty;
    return i < fields.size() ? fields[i] : kEmpty;
}

// Fields are parted by blanks and tabs; any other byte below 0x20 reads as
// a blank too, but inside a word it is part of it.
bool IsFieldSeparator(char c) { return c == ' ' || c == '\t'; }

// The word of raw around the field that begins at start (raw with its
// control bytes, the field as found in the blanked line), without control
// bytes at its ends.
std::string_view RawWord(std::string_view raw, size_t start)
{
    size_t first = std::min(start, raw.size());
    size_t last = first;
    while (first > 0 && !IsFieldSeparator(raw[first - 1])) --first;
    while (last < raw.size() && !IsFieldSeparator(raw[last])) ++last;
    while (first < last && static_cast<unsigned char>(raw[first]) < 0x20) ++first;
    while (last > first && static_cast<unsigned char>(raw[last - 1]) < 0x20) --last;
    return raw.substr(first, last - first);
}

// The start of field index of a line as the reader splits it, every byte
// below 0x20 read as a blank.
size_t FieldStart(std::string_view line, size_t index)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    size_t pos = 0;
    for (size_t i = 0;; ++i) {
        while (pos < line.size() && blank(line[pos])) ++pos;
        if (i == index || pos == line.size()) return pos;
        while (pos < line.size() && !blank(line[pos])) ++pos;
    }
}

// The text of raw from start to its end, without blanks, tabs and control
// bytes at its ends.
std::string_view RawTail(std::string_view raw, size_t start)
{
    std::string_view tail = raw.substr(std::min(start, raw.size()));
    while (!tail.empty() && static_cast<unsigned char>(tail.back()) <= 0x20) tail.remove_suffix(1);
    return tail;
}

// Why a code cannot be an airport code: a control character inside it (a
// byte below 0x20 other than the tab, DEL, a C1 control) or a byte that is
// no character. Empty when it can be one.
XString CodeFault(std::string_view code)
{
    bool fault = false;
    for (size_t pos = 0; pos < code.size() && !fault;) {
        const uint32_t c = global_next_char(code, pos);
        fault = (c < 0x20 && c != '\t') || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == kReplacementChar;
    }
    if (!fault) {
        return XString();
    }
    XString shown;
    for (size_t pos = 0; pos < code.size() && shown.size() < 20;) {
        const size_t at = pos;
        const uint32_t c = global_next_char(code, pos);
        const bool control = c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == kReplacementChar;
        shown += control ? std::string_view("?") : code.substr(at, pos - at);
    }
    return "the airport code \"" + shown + "\" holds a control character";
}

// Why a code, as stored (UTF-8), cannot be an airport code though it holds
// no control character: a character that draws nothing (a zero-width space,
// a byte order mark) or that Unicode lets be ignored, whatever the faces
// draw of it (a soft hyphen), a space other than the plain blank (a no-break
// space) or a control of the direction or the lines, which no player sees
// apart from the code without it. Empty when it can be one.
XString UnseenCodeFault(const XString& code)
{
    if (!textlook::CodeHoldsUnseen(code)) {
        return XString();
    }
    size_t shown = 0;
    for (int n = 0; n < 40 && shown < code.size(); ++n) global_next_char(code, shown);
    const XString more = shown < code.size() ? "..." : "";
    return "the airport code \"" + textlook::SpelledCode(code.substr(0, shown)) + more +
           "\" holds a character that draws nothing, a space other than the blank or a layout control";
}

// Texts of the file stored as UTF-8: bytes that are no UTF-8 read as
// Windows-1252.
void FieldsToUtf8(std::vector<XString>& fields)
{
    for (XString& f : fields) {
        const bool high = std::any_of(f.begin(), f.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        if (high) f = global_text_to_utf8(f);
    }
}

bool HandledRow(int32_t code)
{
    switch (code) {
        case 1: case 16: case 17: case 99: case 15: case 100: case 101: case 102: case 120:
        case 1201: case 1202: case 1206: case 1300: case 1301: case 1302:
            return true;
        default:
            return false;
    }
}

bool EndsWithDat(XString path)
{
    global_str_trim(path);
    return path.size() >= 3 && path.compare(path.size() - 3, 3, "dat") == 0;
}

// Lists the apt.dat candidates below folder in a stable order. A folder that
// cannot be read raises code; a readable folder without any gives none.
void ListSceneryFolder(const XString& folder, uint32_t code, std::vector<XString>& out)
{
    std::vector<XString> found;
    if (!ListSceneryFiles(found, folder)) {
        if (!global_is_directory(folder)) {
            throw ErrorList(code, folder + kSceneryListError);
        }
        found.clear();
    }
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

std::atomic<uint32_t> AirportLoader::importedAirfields{0};

// The reading state of one file.
struct AirportLoader::FileState {
    XString path;
    uint32_t line = 0;  // of the row being read
    bool open = false;  // an airport header was read and not yet placed
    // The first row of the open airport (or of rows outside any airport)
    // that cannot be read, and why: the airport is skipped.
    uint32_t badLine = 0;
    XString badReason;
    // Airports read whole, and those skipped, with the first of them.
    uint32_t readAirports = 0;
    uint32_t skippedAirports = 0;
    uint32_t firstSkipLine = 0;
    XString firstSkipReason;
    bool rampStartValid = true;
    bool rampStartPending = false;  // a 1300 row whose 1301 may follow
    // The line being read held bytes below 0x20 (blanked for the split), and
    // the line as it was.
    bool lineControl = false;
    XString rawLine;
    // Why the header's ident, or the code taken from the metadata, cannot be
    // a code (a control character inside it, or one no player sees); the
    // airport is skipped when its code is that one.
    XString identFault;
    XString icaoFault;
    uint32_t icaoFaultLine = 0;
    // Every line is checked before it is imported.
    AptFileCheck check;
    bool global = false;
    uint32_t sceneId = 0;
    bool skip = false;
    AptAirport airport;
    RampStartData rampStart;
    std::vector<AptAirport> writeList;
};

AirportLoader::AirportLoader(AirportLoader* ownerLoader) : owner(ownerLoader)
{
    importedAirfields = 0;
}

AirportLoader::~AirportLoader()
{
    if (joinOnDelete) {
        stop = true;
        loader.Join();
    }
}

float AirportLoader::Poll()
{
    return loader.Poll([this] { ThreadMain(this); }, kPollInterval);
}

void AirportLoader::ThreadMain(AirportLoader* ownerLoader)
{
    // Its reads and writes give up once told to stop: the owner joins it.
    const ThreadDbStop dbStop(&ownerLoader->stop);
    try {
        AirportLoader worker(ownerLoader);
        worker.LoadAirports();
    } catch (const ErrorList&) {
        // Logged when it was made.
    } catch (...) {
        error_log_write(1911260843u, global_get_text(1) + "LoadAirports(...)");
    }
    ownerLoader->loader.MarkDone();
}

uint32_t AirportLoader::ImportedAirfields() { return importedAirfields.load(); }

bool AirportLoader::StopRequested() const { return owner ? owner->stop.load() : stop.load(); }

void AirportLoader::LoadAirports()
{
    try {
        if (!GetAllowedCountrys()) {
            throw ErrorList(2002061813u, global_get_text(127));
        }
        LoadAptFiles();
        if (!StopRequested() && G_WRAPPER::LastVersLower("V1.180")) {
            SetFBONames();
        }
    } catch (const ErrorList&) {
        // Logged when it was made.
    } catch (...) {
        error_log_write(1911260843u, global_get_text(1) + "LoadAirports(...)");
    }
    // A pack that did not end is read again by the next run.
    try {
        RollbackWrites();
    } catch (...) {
        // Logged where it failed.
    }
    writer.reset();
    // One notice for the whole run.
    G_WRAPPER::ReportRefusedFiles(std::move(runRefused));
    runRefused.clear();
}

XString AirportLoader::GetPathFileName(const XString& path, const XString& separator)
{
    if (separator.empty()) {
        return XString();
    }
    const size_t pos = path.rfind(separator);
    if (pos == XString::npos) {
        return XString();
    }
    return path.substr(pos + separator.size());
}

void AirportLoader::KeepAptDatFiles(std::vector<XString>& paths)
{
    const XString separator = G_WRAPPER::GetDirSeparator();
    std::vector<XString> kept;
    for (const XString& path : paths) {
        if (GetPathFileName(path, separator) == "apt.dat") {
            kept.push_back(path);
        }
    }
    paths.swap(kept);
}

void AirportLoader::DeleteSceneryRows(LocalDBData& db, uint32_t sceneId)
{
    static const char* const kDeletes[] = {
        "DELETE FROM ts_icao_rampstarts WHERE icao_id IN (SELECT icao_id FROM ts_icao_loc WHERE scene_id = ?) ",
        "DELETE FROM ts_icao_taxiway WHERE icao_id IN (SELECT icao_id FROM ts_icao_loc WHERE scene_id = ?) ",
        "DELETE FROM ts_icao_taxi_nodes WHERE icao_id IN (SELECT icao_id FROM ts_icao_loc WHERE scene_id = ?) ",
        "DELETE FROM ts_icao_runways WHERE icao_id IN (SELECT icao_id FROM ts_icao_loc WHERE scene_id = ?) ",
        "DELETE FROM ts_icao_taxi_nodes_zuord WHERE icao_id IN (SELECT icao_id FROM ts_icao_loc WHERE scene_id = ?) ",
        "DELETE FROM ts_icao_fuel WHERE icao_id IN (SELECT icao_id FROM ts_icao_loc WHERE scene_id = ? ) ",
        "DELETE FROM ts_icao_loc WHERE scene_id = ? ",
    };
    DataContList params;
    for (const char* sql : kDeletes) {
        params.Clear();
        params.Add(DataCont(sceneId));
        db.DoSQL(sql, &params);
    }
}

void AirportLoader::DeleteUnfinishedSceneries(const std::vector<XString>& paths)
{
    try {
        LocalDBData loc(LOC_DATA, true);
        loc.DoSQL("SELECT scene_id, scenery_bez FROM ts_icao_scenery WHERE fully_loaded = 0 ");
        std::vector<std::pair<uint32_t, XString>> scenes;
        for (uint32_t r = 0; loc.HasRow(r); ++r) {
            scenes.emplace_back(loc.GetValue(0, static_cast<int32_t>(r)).ConvertTo(DC_UINT).GetUInt(),
                                loc.GetValue(1, static_cast<int32_t>(r)).GetString());
        }
        const XString separator = G_WRAPPER::GetDirSeparator();
        std::vector<XString> listedPacks;
        for (const XString& path : paths) {
            listedPacks.push_back(ScenePackNameOfPath(path, separator));
        }
        for (const auto& [scene, name] : scenes) {
            // A pack with a file keeps its rows until the file's rows replace them.
            const bool listed = std::find(listedPacks.begin(), listedPacks.end(), name) != listedPacks.end();
            if (listed || scene == 0) {
                continue;
            }
            // A pack's rows go all together or stay.
            loc.BeginTrans();
            DeleteSceneryRows(loc, scene);
            loc.CommitTrans();
        }
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002061200u, global_get_text(1) + "GetAllowedCountrys(...)");
    }
}

void AirportLoader::CheckSceneryPathToInclude(std::vector<XString>& paths)
{
    try {
        std::vector<XString> loaded;
        {
            LocalDBData loc(LOC_DATA, true);
            loc.DoSQL("SELECT scenery_bez FROM ts_icao_scenery WHERE fully_loaded = 1 ");
            for (uint32_t r = 0; loc.HasRow(r); ++r) {
                loaded.push_back(loc.GetValue(0, static_cast<int32_t>(r)).GetString());
            }
        }
        const XString separator = G_WRAPPER::GetDirSeparator();
        std::vector<XString> kept;
        for (const XString& path : paths) {
            StringCutter cutter;
            const int n = static_cast<int>(cutter.Cut(path, separator));
            if (n < 1) {
                throw ErrorList(2002052321u, global_get_text(1) + "CheckSceneryPathToInclude(...)");
            }
            const XString pack = ScenePackNameOfPath(path, separator);
            if (std::find(loaded.begin(), loaded.end(), pack) == loaded.end()) {
                kept.push_back(path);
            }
        }
        const auto global = std::find_if(kept.begin(), kept.end(), [](const XString& path) {
            return path.find("Global Airports") != XString::npos;
        });
        if (global != kept.end()) {
            std::rotate(kept.begin(), global, global + 1);
        }
        paths.swap(kept);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002052313u, global_get_text(1) + "CheckSceneryPathToInclude(...)");
    }
}

void AirportLoader::LoadAptFiles()
{
    try {
        const XString custom = global_get_custom_scenery_path();
        const XString global = global_get_global_airports_path();
        std::vector<XString> paths;
        if (global_get_xp_version() >= 12000) {
            ListSceneryFolder(global, 2202042205u, paths);
        }
        ListSceneryFolder(custom, 1911281118u, paths);
        KeepAptDatFiles(paths);
        DeleteUnfinishedSceneries(paths);
        CheckSceneryPathToInclude(paths);
        if (paths.empty()) {
            return;
        }
        SetBorders(resolver.AllowedCountryIds());
        PreloadLocData();

        runCounts = Counts();
        // Each file is read once: its lines are checked as they are imported,
        // and a refusal rolls its pack's transaction back. The progress
        // counts bytes.
        uint64_t total = 0;
        std::vector<std::pair<XString, uint64_t>> files;
        for (const XString& path : paths) {
            if (!EndsWithDat(path)) {
                continue;
            }
            std::error_code error;
            const auto size = std::filesystem::file_size(std::filesystem::path(static_cast<const std::string&>(path)), error);
            files.emplace_back(path, error ? 0 : size);
            total += files.back().second;
        }
        G_WRAPPER::SetStatusText("Init Scenerys");
        SetIndexes();
        uint64_t current = 0;
        for (const auto& [path, size] : files) {
            if (StopRequested()) {
                break;
            }
            // A file that changed while it was read is read once more; still
            // changing, it waits for the next start.
            const uint64_t start = current;
            for (int attempt = 1; attempt <= 2; ++attempt) {
                current = start;
                if (ReadAptFile(path, size, global, current, total) != ReadResult::Changed) break;
                error_log_write(error_code::kAptFileChanged,
                                "Airport file changed while it was read: File: \"" + path + "\". " +
                                    (attempt == 1 ? "It is read again."
                                                  : "Its airports stay as they were; it is read at the next start."));
            }
        }
        event_log_write(Summary(runCounts));
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(1911260843u, global_get_text(1) + "LoadAirports(...)");
    }
}

namespace {

// What tells a change of a file: the file itself (device and inode), its
// size, its modification time and its change time, which a rewrite in place
// moves on even when the modification time is set back.
struct FileStamp {
    bool known = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    uint64_t size = 0;
    int64_t modified = 0;  // nanoseconds
    int64_t changed = 0;
    bool operator==(const FileStamp& o) const
    {
        return known == o.known && regular == o.regular && device == o.device && inode == o.inode &&
               size == o.size && modified == o.modified && changed == o.changed;
    }
};

FileStamp StampOf(const XString& path)
{
    // By the bytes the folder listing gave, whatever their encoding.
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return stamp;
    }
    const auto ns = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    stamp.known = true;
    stamp.regular = S_ISREG(st.st_mode);
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modified = ns(st.st_mtim);
    stamp.changed = ns(st.st_ctim);
    return stamp;
}

}  // namespace

AirportLoader::ReadResult AirportLoader::ReadAptFile(const XString& path, uint64_t size, const XString& globalFolder,
                                                     uint64_t& current, uint64_t total)
{
    if (!EndsWithDat(path)) {
        return ReadResult::NotStored;
    }
    FileState file;
    file.path = path;
    file.global = !globalFolder.empty() && path.find(globalFolder) != XString::npos;
    const FileStamp before = StampOf(path);
    // A FIFO or a device in the file's place is never opened (it could block).
    std::unique_ptr<std::istream> in = before.known && !before.regular ? nullptr : global_open_read(path);
    if (!in) {
        if (const FileStamp now = StampOf(path); (before.known && !before.regular) || (now.known && !now.regular)) {
            Refused(path, 0, "it is no regular file");
        } else {
            error_log_write(1911260841u, XString("Error: File: \"") + path + "\" not found!");
        }
        return ReadResult::NotStored;
    }
    XString pack;
    file.sceneId = SetCheckScenery(path, pack, false);
    G_WRAPPER::SetLoadProgress(current, total);
    packName = pack;
    // A pack stored by its name and its bytes is shown by its name.
    const XString shownName = pack.substr(0, pack.find('/'));
    filePath = path;
    packFailed = false;
    packCounts = Counts();
    pendingA.clear();
    pendingB.clear();
    // The pack's former rows go in the transaction that writes its new ones.
    try {
        LocalDBData& db = Writer();
        if (!db.InTransaction()) {
            db.BeginTrans();
        }
        if (file.sceneId != 0) {
            DeleteSceneryRows(db, file.sceneId);
        }
    } catch (const ErrorList&) {
        // Logged when it was made; the pack is read again next run.
        RollbackWrites();
        return ReadResult::NotStored;
    }

    // A line is read where the reader holds it; one with control bytes is
    // read from a blanked copy.
    XString blanked;
    std::vector<XString> fields;
    uint32_t sinceUpdate = 0;
    const uint64_t fileEnd = current + size;
    // Never more than the file held when it was opened: more is a change.
    AptLineReader reader(*in, before.size);
    std::string_view raw;
    while (reader.Next(raw)) {
        ++file.line;
        current = std::min<uint64_t>(current + raw.size() + 1, fileEnd);
        if (StopRequested()) {
            // Abandoned: nothing more is written and the pack stays unfinished.
            RollbackWrites();
            return ReadResult::NotStored;
        }
        const AptFileCheck::Verdict verdict = file.check.Line(raw.data(), raw.size());
        if (verdict == AptFileCheck::Verdict::Refused) {
            Refused(path, file.check);
            RollbackWrites();
            return ReadResult::NotStored;
        }
        std::string_view line = raw;
        file.lineControl = file.check.LineHasControlBytes();
        if (file.lineControl) {
            file.rawLine.assign(raw);
            blanked.assign(raw);
            AptFileCheck::BlankControlBytes(blanked);
            line = blanked;
        }
        if (++sinceUpdate > 500) {
            sinceUpdate = 1;
            G_WRAPPER::SetLoadProgress(static_cast<double>(current), static_cast<double>(total));
            G_WRAPPER::SetStatusText(shownName + " - " + std::to_string(importedAirfields.load()) +
                                     " Imported airfields.");
        }
        if (verdict == AptFileCheck::Verdict::BadRow) {
            // An airport off the marked continents is not stored anyway.
            if (!file.skip) MarkBad(file, file.check.RowReason());
            continue;
        }
        // Blank lines and the file's first two lines hold no row; only a new
        // header or the end marker ends an airport.
        const int32_t code = file.check.Code();
        if (code < 0) {
            continue;
        }
        const bool ends = code == 99 || code == 1 || code == 16 || code == 17;
        if (file.skip) {
            if (!ends) {
                continue;
            }
            // The skipped airport lies off the marked continents.
            file.skip = false;
            file.open = false;
            file.rampStartPending = false;
            file.airport.Clear();
            ++packCounts.outside;
            ++file.readAirports;
        }
        if (file.badLine != 0 && !ends) {
            // The rest of an airport that is skipped.
            continue;
        }
        if (code != 1301 && file.rampStartPending) {
            // A ramp start without details.
            file.rampStartPending = false;
            if (file.rampStartValid) file.airport.ramp_starts.push_back(file.rampStart);
        }
        if (code == 99) {
            Finalise(file, true);
        } else if (code == 120) {
            // A linear feature: only its presence counts.
            file.airport.has_linear_features = true;
        } else if (HandledRow(code)) {
            SplitLine(XString(line), fields, ' ');
            HandleRow(file, code, fields);
        }
        if (packFailed) {
            // The failed batch was rolled back with the pack; it is read again next run.
            return ReadResult::NotStored;
        }
    }
    const bool grew = reader.OverLimit();
    in.reset();
    current = std::max(current, fileEnd);
    G_WRAPPER::SetLoadProgress(static_cast<double>(current), static_cast<double>(total));
    G_WRAPPER::SetStatusText(shownName + " - " + std::to_string(importedAirfields.load()) + " Imported airfields.");
    if (grew || !(StampOf(path) == before)) {
        // What was read may be a blend of two files.
        RollbackWrites();
        return ReadResult::Changed;
    }
    if (file.skip) {
        ++packCounts.outside;
        ++file.readAirports;
        file.skip = false;
        file.open = false;
    }
    if (file.rampStartPending && file.rampStartValid) {
        file.airport.ramp_starts.push_back(file.rampStart);
    }
    file.rampStartPending = false;
    Finalise(file, false);
    if (!file.check.Finish(file.readAirports, file.skippedAirports)) {
        Refused(path, file.check);
        RollbackWrites();
        return ReadResult::NotStored;
    }
    SetCountryByCities(pendingA, file.sceneId, packName, false);
    SetCountryByCities(pendingB, file.sceneId, packName, true);
    if (!file.writeList.empty()) {
        SetApToDB(file.writeList, file.sceneId, packName);
        file.writeList.clear();
    }
    if (packFailed || StopRequested()) {
        RollbackWrites();
        return ReadResult::NotStored;
    }
    // The rows and the mark that the pack is loaded are committed together.
    try {
        SceneryDone(file.sceneId);
        CommitWrites();
    } catch (const ErrorList&) {
        // Logged when it was made; the pack is read again next run.
        RollbackWrites();
        return ReadResult::NotStored;
    }
    packCounts.controlBytes = file.check.ControlBytes();
    packCounts.skipped = file.skippedAirports;
    if (file.skippedAirports > 0) {
        packCounts.firstSkipFile = path;
        packCounts.firstSkipLine = file.firstSkipLine;
        packCounts.firstSkipReason = file.firstSkipReason;
        runRefused.push_back(
            G_WRAPPER::RefusedFile{path, file.firstSkipLine, file.firstSkipReason, file.skippedAirports});
    }
    runCounts += packCounts;
    return ReadResult::Stored;
}

void AirportLoader::MarkBad(FileState& file, const XString& reason)
{
    if (file.badLine == 0) {
        file.badLine = file.line;
        file.badReason = reason;
    }
}

void AirportLoader::Skipped(FileState& file)
{
    ++file.skippedAirports;
    if (file.firstSkipLine == 0) {
        file.firstSkipLine = file.badLine;
        file.firstSkipReason = file.badReason;
    }
    // A file of garbage logs a bounded number of lines; the summary counts all.
    if (file.skippedAirports <= kSkippedLogLines) {
        const AptAirport& ap = file.airport;
        // A code skipped for what it holds shows it spelled.
        const XString code = textlook::SpelledCode(ap.icao.empty() ? ap.ident : ap.icao);
        const XString what =
            file.open ? "Airport \"" + code + "\" was skipped" : XString("Rows outside any airport were skipped");
        error_log_write(error_code::kAptAirportSkipped, what + ", a row cannot be read: File: \"" + file.path +
                                                            "\" line " + std::to_string(file.badLine) + ": " +
                                                            file.badReason + ".");
    }
    file.badLine = 0;
    file.badReason.clear();
}

void AirportLoader::Refused(const XString& path, const AptFileCheck& check)
{
    Refused(path, check.BadLine(), check.Reason());
}

void AirportLoader::Refused(const XString& path, uint32_t line, const XString& reason)
{
    ++runCounts.filesRefused;
    error_log_write(error_code::kAptFileRefused,
                    "Airport file refused: File: \"" + path + "\" line " + std::to_string(line) + ": " + reason +
                        ". Its airports stay as they were; it is read again at the next start.");
    runRefused.push_back(G_WRAPPER::RefusedFile{path, line, reason});
}

void AirportLoader::NoCountry(const AptAirport& ap)
{
    if (resolver.NearUnmarkedContinent(ap.lat, ap.lon)) {
        ++packCounts.outside;
    } else {
        LogDropped(ap, "no country was found for its position", packCounts.noCountry);
    }
}

void AirportLoader::LogDropped(const AptAirport& ap, const char* reason, uint32_t& counter)
{
    ++counter;
    const XString& code = ap.icao.empty() ? ap.ident : ap.icao;
    error_log_write(error_code::kAptAirportDropped, "Airport \"" + code + "\" was dropped, " + reason + ": File: \"" +
                                                        filePath + "\" line " + std::to_string(ap.line) + ".");
}

void AirportLoader::HandleRow(FileState& file, int32_t code, std::vector<XString>& fields)
{
    AptAirport& ap = file.airport;
    const auto takePosition = [&ap](double lat, double lon) {
        if (ap.lat == 0.0 && ap.lon == 0.0) {
            ap.lat = lat;
            ap.lon = lon;
        }
    };
    const bool header = code == 1 || code == 16 || code == 17;
    if (header) {
        // A header ends the airport (or the rows outside any airport) before it.
        if (file.open || file.badLine != 0) {
            Finalise(file, true);
        }
        ap.Clear();
        file.open = true;
        ap.line = file.line;
        file.icaoFault.clear();
    }
    // A code is checked as the file holds it, before its texts become UTF-8,
    // and then as it is stored.
    const bool metaCode = code == 1302 && (Field(fields, 1) == "icao_code" || Field(fields, 1) == "local_code");
    XString codeFault;
    if (header) {
        codeFault = CodeFault(file.lineControl ? RawWord(file.rawLine, FieldStart(file.rawLine, 4))
                                               : std::string_view(Field(fields, 4)));
    } else if (metaCode) {
        codeFault = CodeFault(file.lineControl ? RawTail(file.rawLine, FieldStart(file.rawLine, 2))
                                               : std::string_view(GetLineField(2, fields, true)));
    }
    FieldsToUtf8(fields);
    if (codeFault.empty() && (header || metaCode)) {
        codeFault = UnseenCodeFault(header ? Field(fields, 4) : GetLineField(2, fields, true));
    }
    if (header) {
        ap.ident = Field(fields, 4);
        file.identFault = codeFault;
    }
    if (const XString fault = RowFault(code, fields); !fault.empty()) {
        MarkBad(file, fault);
        return;
    }
    // A row whose coordinates are no place costs its airport.
    const auto placed = [&file](std::initializer_list<double> coords) {
        const double* c = coords.begin();
        for (std::size_t i = 0; i + 1 < coords.size(); i += 2)
            if (!ValidPosition(c[i], c[i + 1])) {
                MarkBad(file, "coordinates that are no place");
                return false;
            }
        return true;
    };
    switch (code) {
        case 1:
        case 16:
        case 17:
            ap.elevation = static_cast<float>(ToDouble(Field(fields, 1)));
            ap.name = GetLineField(5, fields, true);
            break;
        case 100: {
            RunwayData rwy;
            rwy.rwy_type = 1;
            rwy.rwy_width = ToDouble(Field(fields, 1));
            rwy.surface_type = ToInt(Field(fields, 2));
            rwy.rwy_bez = Field(fields, 8) + "/" + Field(fields, 17);
            rwy.rwy_lat_a = ToSingle(Field(fields, 9));
            rwy.rwy_lon_a = ToSingle(Field(fields, 10));
            rwy.rwy_lat_b = ToSingle(Field(fields, 18));
            rwy.rwy_lon_b = ToSingle(Field(fields, 19));
            if (!placed({rwy.rwy_lat_a, rwy.rwy_lon_a, rwy.rwy_lat_b, rwy.rwy_lon_b})) break;
            rwy.rwy_bearing_a_b = global_get_bearing(rwy.rwy_lat_a, rwy.rwy_lon_a, rwy.rwy_lat_b, rwy.rwy_lon_b);
            rwy.rwy_bearing_b_a = global_get_bearing(rwy.rwy_lat_b, rwy.rwy_lon_b, rwy.rwy_lat_a, rwy.rwy_lon_a);
            rwy.has_lights = ToInt(Field(fields, 6)) > 0;
            ap.runways.push_back(rwy);
            takePosition(rwy.rwy_lat_a, rwy.rwy_lon_a);
            break;
        }
        case 101: {
            RunwayData rwy;
            rwy.rwy_type = 2;
            rwy.rwy_width = ToDouble(Field(fields, 1));
            rwy.rwy_bez = Field(fields, 3) + "/" + Field(fields, 6);
            rwy.rwy_lat_a = ToSingle(Field(fields, 4));
            rwy.rwy_lon_a = ToSingle(Field(fields, 5));
            rwy.rwy_lat_b = ToSingle(Field(fields, 7));
            rwy.rwy_lon_b = ToSingle(Field(fields, 8));
            if (!placed({rwy.rwy_lat_a, rwy.rwy_lon_a, rwy.rwy_lat_b, rwy.rwy_lon_b})) break;
            rwy.rwy_bearing_a_b = global_get_bearing(rwy.rwy_lat_a, rwy.rwy_lon_a, rwy.rwy_lat_b, rwy.rwy_lon_b);
            rwy.rwy_bearing_b_a = global_get_bearing(rwy.rwy_lat_b, rwy.rwy_lon_b, rwy.rwy_lat_a, rwy.rwy_lon_a);
            rwy.surface_type = 0;
            rwy.has_lights = false;
            ap.runways.push_back(rwy);
            takePosition(rwy.rwy_lat_a, rwy.rwy_lon_a);
            break;
        }
        case 102: {
            RunwayData rwy;
            rwy.rwy_type = 3;
            rwy.rwy_width = 0.0;
            rwy.rwy_bez = Field(fields, 1);
            rwy.rwy_lat_a = ToSingle(Field(fields, 2));
            rwy.rwy_lon_a = ToSingle(Field(fields, 3));
            if (!placed({rwy.rwy_lat_a, rwy.rwy_lon_a})) break;
            rwy.has_lights = ToInt(Field(fields, 11)) > 0;
            ap.runways.push_back(rwy);
            takePosition(rwy.rwy_lat_a, rwy.rwy_lon_a);
            break;
        }
        case 120:
            ap.has_linear_features = true;
            break;
        case 1201: {
            TaxiNode node;
            node.tr_lat = ToSingle(Field(fields, 1));
            node.tr_lon = ToSingle(Field(fields, 2));
            if (!placed({node.tr_lat, node.tr_lon})) break;
            node.node_index = ToInt(Field(fields, 4));
            ap.taxi_nodes.push_back(node);
            takePosition(node.tr_lat, node.tr_lon);
            break;
        }
        case 1202:
        case 1206: {
            TaxiNode link;
            link.first_index = ToInt(Field(fields, 1));
            link.second_index = ToInt(Field(fields, 2));
            link.tr_bez = Field(fields, 4);
            link.tr_size = Field(fields, 5);
            global_str_trim(link.tr_size);
            const bool namedRunway = link.tr_bez.find("runway") != XString::npos && link.tr_size.size() > 1;
            if (code == 1206 || !namedRunway) {
                ap.taxi_links.push_back(std::move(link));
            }
            break;
        }
        case 15:
            // The ramp start of format 1000: a position, a heading and a name.
            file.rampStart = RampStartData();
            file.rampStart.lat = ToDouble(Field(fields, 1));
            file.rampStart.lon = ToDouble(Field(fields, 2));
            file.rampStart.heading = ToDouble(Field(fields, 3));
            file.rampStart.type = "misc";
            file.rampStart.aircraft_types = kAllAircraftClasses;
            file.rampStart.name = GetLineField(4, fields, true);
            if (placed({file.rampStart.lat, file.rampStart.lon})) ap.ramp_starts.push_back(file.rampStart);
            break;
        case 1300:
            // Stored with the 1301 row that follows it, or without one; a
            // size code of an earlier ramp start is not carried over.
            file.rampStart = RampStartData();
            file.rampStartPending = true;
            file.rampStart.lat = ToDouble(Field(fields, 1));
            file.rampStart.lon = ToDouble(Field(fields, 2));
            file.rampStartValid = placed({file.rampStart.lat, file.rampStart.lon});
            file.rampStart.heading = ToDouble(Field(fields, 3));
            file.rampStart.type = Field(fields, 4);
            file.rampStart.aircraft_types = Field(fields, 5);
            file.rampStart.name = GetLineField(6, fields, true);
            break;
        case 1301:
            if (file.rampStartPending) {
                file.rampStartPending = false;
                file.rampStart.size_code = Field(fields, 1);
                if (file.rampStartValid) ap.ramp_starts.push_back(file.rampStart);
            }
            break;
        case 1302:
            ap.global = file.global;
            HandleMetadata(file, fields, codeFault);
            break;
        default:
            break;
    }
}

void AirportLoader::HandleMetadata(FileState& file, const std::vector<XString>& fields, const XString& codeFault)
{
    AptAirport& ap = file.airport;
    const XString& key = Field(fields, 1);
    XString value = GetLineField(2, fields, true);
    if (key == "city") {
        ap.city = value;
    } else if (key == "country") {
        ap.country = layouts::TransliterateAccents(value);
        if (!IsCountryAllowed(ap.country) && CheckCountryName(ap.country)) {
            // A known country off the marked continents: the rest is ignored.
            file.skip = true;
        }
    } else if (key == "datum_lat" || key == "datum_lon") {
        global_str_trim(value);
        // An empty datum leaves the position to the runways.
        if (value.empty()) return;
        if (!IsNumber(value)) {
            MarkBad(file, "the " + key + " of row 1302 is no number: \"" + global_cut_to_bytes(value, 20) + "\"");
            return;
        }
        const double v = ToSingle(value);
        if (!std::isfinite(v) || std::fabs(v) > (key == "datum_lat" ? 90.0 : 180.0)) {
            MarkBad(file, "coordinates that are no place");
            return;
        }
        (key == "datum_lat" ? ap.lat : ap.lon) = v;
    } else if (key == "icao_code") {
        global_str_trim(value);
        if (!value.empty()) {
            ap.icao = value;
            file.icaoFault = codeFault;
            file.icaoFaultLine = file.line;
        }
    } else if (key == "local_code") {
        if (!value.empty() && ap.icao.empty()) {
            ap.icao = value;
            file.icaoFault = codeFault;
            file.icaoFaultLine = file.line;
        }
    } else if (key == "state") {
        ap.state = value;
    }
}

void AirportLoader::Finalise(FileState& file, bool flush)
{
    AptAirport& ap = file.airport;
    if (file.badLine == 0 && file.open) {
        // The code the airport is stored by cannot be one: it is skipped.
        const bool fromIdent = ap.icao.empty();
        const XString& fault = fromIdent ? file.identFault : file.icaoFault;
        if (!fault.empty()) {
            file.badLine = fromIdent ? ap.line : file.icaoFaultLine;
            file.badReason = fault;
        }
    }
    file.identFault.clear();
    file.icaoFault.clear();
    if (file.badLine != 0) {
        Skipped(file);
    } else if (file.open) {
        ++file.readAirports;
        if (ap.icao.empty()) {
            ap.icao = ap.ident;
        }
        if (ap.icao.empty()) {
            LogDropped(ap, "it has no code", packCounts.noCode);
        } else if (!ValidPosition(ap.lat, ap.lon) || ap.lat == 0.0 || ap.lon == 0.0) {
            LogDropped(ap, "it has no position", packCounts.noPosition);
        } else if (ap.country.empty()) {
            pendingA.push_back(std::move(ap));
        } else if (IsCountryAllowed(ap.country)) {
            file.writeList.push_back(std::move(ap));
        } else if (CheckCountryName(ap.country)) {
            ++packCounts.outside;
        } else if (resolver.NearAllowedContinent(ap.lat, ap.lon)) {
            pendingA.push_back(std::move(ap));
        } else {
            NoCountry(ap);
        }
    }
    file.open = false;
    ap.Clear();
    if (!flush) {
        return;
    }
    if (pendingA.size() > kPendingFlush) {
        SetCountryByCities(pendingA, file.sceneId, packName, false);
    }
    if (pendingB.size() > kPendingFlush) {
        SetCountryByCities(pendingB, file.sceneId, packName, true);
    }
    if (file.writeList.size() > kWriteFlush) {
        SetApToDB(file.writeList, file.sceneId, packName);
        file.writeList.clear();
    }
}

bool AirportLoader::GetAllowedCountrys() { return resolver.GetAllowedCountrys(); }

void AirportLoader::PreloadLocData() { resolver.PreloadLocData(); }

bool AirportLoader::IsCountryAllowed(XString& country) { return resolver.IsCountryAllowed(country); }

bool AirportLoader::CheckCountryName(XString& country) { return resolver.CheckCountryName(country); }

bool AirportLoader::GetSetGeoData(const XString& text, uint32_t& countryId, uint32_t& continentId,
                                  uint32_t& subregionId)
{
    return resolver.GetSetGeoData(text, countryId, continentId, subregionId);
}

void AirportLoader::SetCountryByCities(std::vector<AptAirport>& list, uint32_t sceneId, const XString& pack,
                                       bool secondPass)
{
    try {
        for (AptAirport& ap : list) {
            if (ap.country_id != 0) {
                continue;
            }
            if (!secondPass) {
                ap.country_id = resolver.CountryByNearestCity(ap.lat, ap.lon);
                if (ap.country_id == 0) {
                    pendingB.push_back(ap);
                }
            } else {
                ap.country_id = resolver.CountryByContinentPoints(ap.lat, ap.lon);
                if (ap.country_id == 0) {
                    NoCountry(ap);
                }
            }
        }
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002061640u, global_get_text(1) + "PreloadLocData(...)");
    }
    if (!list.empty()) {
        SetApToDBCountry(list, sceneId, pack);
    }
    list.clear();
}
