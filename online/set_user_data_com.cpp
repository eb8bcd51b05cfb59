#include "online/set_user_data_com.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/file_replace.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "online/copy_check.h"
#include "online/get_user_data_com.h"
#include "online/installation_identity.h"
#include "online/server_endpoint.h"

namespace {

// The value's raw text: reals with 8 decimals, date-times in the player's
// display pattern, no value empty.
XString raw_text(const DataCont& v) {
    if (v.GetType() != DC_TEXT && v.IsNull()) return XString();
    return v.GetPlainText();
}

// Where the cells of a statement's rows go in the server copy, so that a
// cell that may hold a mark of the payload's grammar is kept for the
// Save's check: the copy table, its column names where the statement's
// differ, and the cell that names the row's record.
struct CopyCells {
    const char* table = nullptr;
    std::vector<UploadValue>* values = nullptr;
    std::vector<const char*> names = {};
    int recordCol = 0;
};

// Keeps a value written into the payload that may hold a mark.
void keep_value(const CopyCells& to, const std::string& column, const std::string& record,
                const XString& text) {
    if (to.values && text.find('[') != std::string::npos)
        to.values->push_back({to.table, column, record, text});
}

// The rows of the last statement: cells joined by cellSep, rows by rowSep,
// each row counted. upperCol: the column written in upper case (-1: none).
XString join_rows(LocalDBData& db, const char* rowSep, int32_t& count, const CopyCells& to, int upperCol = -1,
                  const char* cellSep = "[#]") {
    XString out;
    const int32_t cols = db.GetColCount();
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        if (row > 0) out += rowSep;
        const auto name = [&](int32_t c) {
            return static_cast<size_t>(c) < to.names.size() ? std::string(to.names[static_cast<size_t>(c)])
                                                            : db.GetColName(static_cast<uint32_t>(c));
        };
        const std::string record =
            name(to.recordCol) + " " +
            std::string(global_printable_text(
                raw_text(db.GetValue(static_cast<uint32_t>(to.recordCol), static_cast<int32_t>(row))), 40));
        for (int32_t c = 0; c < cols; ++c) {
            if (c > 0) out += cellSep;
            XString cell = raw_text(db.GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(row)));
            if (c == upperCol) cell = cell.ToUpper();
            keep_value(to, name(c), record, cell);
            out += cell;
        }
        ++count;
    }
    return out;
}

const char* flag_text(bool b) { return b ? "1" : "0"; }

XString real_text(double x) { return raw_text(DataCont(x)); }

// The FBO block of the active account.
XString fbo_block(LocalDBData& game, int32_t account, int32_t& count, std::vector<UploadValue>* values) {
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    XString out;
    bool first = true;
    for (const FBOListEntry& f : fbos) {
        if (!first) out += "[3#]";
        first = false;
        const XString fields[] = {std::to_string(f.fbo_id), f.icao,           flag_text(f.main_fbo),
                                  flag_text(f.rand_missions), real_text(f.lat), real_text(f.lon),
                                  flag_text(f.domestic),  flag_text(f.multilegs_acive), f.icao_name,
                                  f.country_bez};
        const char* const names[] = {"fbo_id",    "icao",        "main_fbo", "rand_missions",
                                     "lat",       "lon",         "domestic", "multilegs_acive",
                                     "icao_name", "country_name"};
        const std::string record = "fbo_id " + std::to_string(f.fbo_id);
        for (size_t i = 0; i < std::size(fields); ++i) {
            out += fields[i] + "[#]";
            keep_value({"ts_zolt_fbos", values}, names[i], record, fields[i]);
        }
        ++count;

        DataContList id;
        id.Add(DataCont(static_cast<int32_t>(f.fbo_id)));
        game.DoSQL("SELECT miss_type_id FROM ts_fbo_type_zuord WHERE fbo_id = ? ", &id);
        if (game.HasRow(0))
            out += "[1#]" + join_rows(game, "[#]", count, {"ts_zolt_fbo_miss_types", values}) + "[1#]";

        DataContList idAccount;
        idAccount.Add(DataCont(static_cast<int32_t>(f.fbo_id)));
        idAccount.Add(DataCont(account));
        game.DoSQL(
            "SELECT ts_fbo.icao, fbo_to.icao FROM ts_fbo JOIN ts_fbo_connection ON ts_fbo_connection.fbo_id = "
            "ts_fbo.fbo_id INNER JOIN ts_fbo AS fbo_to ON ts_fbo_connection.fbo_id_to = fbo_to.fbo_id WHERE "
            "ts_fbo.fbo_id = ? AND ts_fbo.account_id = ? ",
            &idAccount);
        if (game.HasRow(0))
            out += "[2#]" +
                   join_rows(game, "[#]", count,
                             {"ts_zolt_fbo_connections", values, {"icao_from", "icao_to"}}, -1, "[8#]") +
                   "[2#]";

        game.DoSQL(
            "SELECT route_id, fbo_id, route_bez, miss_type_id, ap_type, icao_from, icao_to, offer_amount, active, "
            "icao_interim, poi_id_interim FROM ts_routes WHERE fbo_id = ? ",
            &id);
        if (game.HasRow(0)) {
            out += "[10#]";
            for (uint32_t row = 0; game.HasRow(row); ++row) {
                const std::string record =
                    "route_id " + std::string(raw_text(game.GetValue(0, static_cast<int32_t>(row))));
                for (int32_t c = 0; c < game.GetColCount(); ++c) {
                    if (c > 0) out += "[#]";
                    const XString cell =
                        raw_text(game.GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(row)));
                    keep_value({"ts_zolt_routes", values}, game.GetColName(static_cast<uint32_t>(c)), record,
                               cell);
                    out += cell;
                }
                out += "[11#]";
                ++count;
            }
            out += "[10#]";
        }
    }
    return out;
}

}  // namespace

SetUserDataCom::SetUserDataCom(uint8_t flag, uint32_t jobCode)
    : TCPServerCom(flag, jobCode, ServerEndpoint::kUploadPort), job_code_(jobCode) {}

SetUserDataCom::~SetUserDataCom() { StopAndJoin(); }

void SetUserDataCom::AppendSection(uint32_t section, XString value, XString& payload) {
    for (const char* c : {"'", "@", "\"", ";"}) global_str_replace_all(value, c, "_");
    global_str_trim(value);
    const XString tag = "[$" + std::to_string(section) + "]";
    payload += tag + value + tag;
}

void SetUserDataCom::BuildPayload(XString& payload, bool& hasData, int32_t& recordCount,
                                  std::vector<UploadValue>* values) {
    payload.clear();
    hasData = false;
    if (values) values->clear();
    const int32_t account = G_WRAPPER::GetActAccount();
    if (account == 0) return;
    hasData = true;
    recordCount = 0;
    try {
        LocalDBData game(GAME_DATA, true);
        LocalDBData user(USR_DATA, true);
        const double balance = G_WRAPPER::GetAccountAmountInCurrency(true);
        const XString name = G_WRAPPER::GetCompanyName();
        const double heli = G_WRAPPER::GetFlighthours(true, false);
        const double plane = G_WRAPPER::GetFlighthours(false, false);
        const uint32_t weight = G_WRAPPER::GetPilotWeight();
        uint32_t pilot = 0, pilotFrom = 0, contr = 0, contrFrom = 0;
        G_WRAPPER::GetRatings(&pilot, &pilotFrom, &contr, &contrFrom);
        ++recordCount;

        keep_value({"ts_zolt_accounts", values}, "company_name", "account_id " + std::to_string(account),
                   name);
        const XString fbos = fbo_block(game, account, recordCount, values);

        DataContList acc;
        acc.Add(DataCont(account));
        game.DoSQL(
            "SELECT act_icao, ts_planes.plane_name, ts_planes.aircr_hash AS ident_name,act_fuel, flighthours, "
            "last_maintenance, last_annual, purch_date, tail_number, buying_sum, ts_planes_parking.fbo_id, act_lat, "
            "act_lon FROM ts_planes_ownership INNER JOIN ts_planes ON ts_planes_ownership.plane_id = "
            "ts_planes.plane_id INNER JOIN ts_planes_parking ON ts_planes_ownership.owner_id = "
            "ts_planes_parking.owner_id WHERE ts_planes_ownership.account_id = ? AND ts_planes.gesperrt = 0 ",
            &acc);
        const XString aircraft =
            join_rows(game, "[4#]", recordCount, {"ts_zolt_owner_aircraft", values, {}, 8}, 2);
        game.DoSQL(
            "SELECT loan_id, loan_name, per_id, abrech_minutes, amount, interest_rate, cost_perc, amount_sum, "
            "outstanding, open_rate, curr_rate, rates FROM tb_loans WHERE status = 10 AND account_id = ? ",
            &acc);
        const XString loans = join_rows(game, "[5#]", recordCount, {"ts_zolt_loans", values});
        DataContList empl;
        empl.Add(DataCont(10));
        empl.Add(DataCont(666));
        empl.Add(DataCont(account));
        game.DoSQL(
            "SELECT empl_id, vorname, nachname, face_idx, female, application_date, employed_since, flighthours, "
            "request_salary_per_h, salary_per_h, abrech_flighthours, motivation, mtv_update, efficiency, fly_pax, "
            "fly_cargo, fly_heli, fly_plane, weight_bracket, max_weight_bracket, act_icao, act_lat, act_lon, fbo_id "
            "FROM ts_employee WHERE status >= ? AND status < ? AND account_id = ? AND gesperrt = 0 ",
            &empl);
        const XString employees = join_rows(game, "[6#]", recordCount, {"ts_zolt_employees", values});
        user.DoSQL(
            "SELECT custom_id, miss_type_id, custom_bez, icao_from, icao_to, pax_cnt, payload_weight, "
            "req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit, req_altitude, altitude, "
            "req_overflight, overflight_dest, overflight_loc_id, overflight_poi_id FROM ts_custom_missions WHERE "
            "account_id = ? ",
            &acc);
        const XString custom = join_rows(user, "[7#]", recordCount, {"ts_zolt_custom_missions", values});
        user.DoSQL("SELECT poi_id, latitude, longitude, poi_bez FROM ts_pois ");
        const XString pois = join_rows(user, "[9#]", recordCount, {"ts_zolt_pois", values});

        XString out;
        AppendSection(1, std::to_string(account), out);
        AppendSection(2, name, out);
        AppendSection(3, real_text(balance), out);
        AppendSection(4, real_text(heli), out);
        AppendSection(5, real_text(plane), out);
        AppendSection(6,
                      std::to_string(pilot) + "[#]" + std::to_string(pilotFrom) + "[#]" + std::to_string(contr) +
                          "[#]" + std::to_string(contrFrom) + "[#]" + std::to_string(weight),
                      out);
        AppendSection(7, fbos, out);
        AppendSection(8, aircraft, out);
        AppendSection(9, loans, out);
        AppendSection(10, employees, out);
        AppendSection(11, custom, out);
        AppendSection(12, pois, out);
        AppendSection(13, std::to_string(recordCount), out);
        payload = std::move(out);
    } catch (...) {
        payload.clear();
        hasData = false;
        if (values) values->clear();
    }
}

namespace {

std::mutex g_refusal_mutex;
XString g_refusal;

// Where the player changes the value of a copy column.
int PlaceText(const std::string& table, const std::string& column) {
    if (table == "ts_zolt_accounts" &&
        (column == "company_name" || column == "manager_name" || column == "pilot_weight"))
        return static_cast<int>(2612270103u);
    if (table == "ts_zolt_routes") return static_cast<int>(2612270104u);
    if (table == "ts_zolt_custom_missions") return static_cast<int>(2612270105u);
    if (table == "ts_zolt_pois") return static_cast<int>(2612270106u);
    if (table == "ts_zolt_owner_aircraft" && column == "tail_number") return static_cast<int>(2612270107u);
    if (table == "ts_zolt_owner_aircraft" && column == "plane_name") return static_cast<int>(2612180702u);
    if (table == "ts_zolt_fbos" && (column == "icao_name" || column == "country_name"))
        return static_cast<int>(2612180703u);
    return static_cast<int>(2612270108u);
}

}  // namespace

std::optional<XString> SetUserDataCom::CheckUpload(const XString& payload,
                                                   const std::vector<UploadValue>& values, int32_t user) {
    XString text = global_get_text(static_cast<int>(2612270102u));
    // A value holding a mark of the grammar would be cut by the server: the
    // copy would not come back as it went, or the Save would be refused.
    for (const UploadValue& v : values) {
        const std::string mark = UploadGrammarMark(v.text);
        if (mark.empty()) continue;
        event_log_write("Upload not sent: " + v.table + "." + v.column + " of " + v.record +
                        " holds the mark " + mark + ".");
        XString why = global_get_text(static_cast<int>(2612180701u));
        global_str_replace_all(why, "#?1", mark);
        global_str_replace_all(text, "#?1", v.table + "." + v.column + " (" + v.record + ")");
        global_str_replace_all(text, "#?2", why);
        global_str_replace_all(text, "#?3", global_get_text(PlaceText(v.table, v.column)));
        return text;
    }
    ReplyRows rows;
    std::string unread;
    if (!UploadCopyRows(payload, user, rows, unread)) {
        event_log_write("Upload not sent: " + unread + ".");
        global_str_replace_all(text, "#?1", "");
        global_str_replace_all(text, "#?2", unread);
        global_str_replace_all(text, "#?3", global_get_text(PlaceText("", "")));
        return text;
    }
    const CopyVerdict verdict = CheckCopyRows(rows, user, 0, 0, CopyWay::Save);
    if (verdict.refusal.empty()) return std::nullopt;
    event_log_write("Upload not sent: " + verdict.refusal + ".");
    const size_t at = verdict.refusal.find("refused: ");
    const std::string why = at == std::string::npos ? verdict.refusal : verdict.refusal.substr(at + 9);
    global_str_replace_all(text, "#?1", verdict.table + (verdict.column.empty() ? "" : "." + verdict.column));
    global_str_replace_all(text, "#?2", why);
    global_str_replace_all(text, "#?3", global_get_text(PlaceText(verdict.table, verdict.column)));
    return text;
}

XString SetUserDataCom::LastRefusal() {
    std::lock_guard<std::mutex> lock(g_refusal_mutex);
    return g_refusal;
}

void SetUserDataCom::GetSendData(XString& packets, int32_t& packetNumber, int32_t& expectedCount) {
    XString payload;
    bool hasData = false;
    // The payload is read from the active company: only while it is still
    // the one the job took, so no value of another company goes with it.
    const auto changed = [this] {
        if (!AccountChangedSinceStart()) return false;
        event_log_write("Upload not sent: the active company changed.");
        return true;
    };
    std::vector<UploadValue> values;
    if (!changed()) BuildPayload(payload, hasData, expectedCount, &values);
    if (!hasData || changed()) {
        packets.clear();
        return;
    }
    // A copy the game's own download would refuse is not sent: the server's
    // copy stays the one that comes back.
    const std::optional<InstallationIdentity> identity = ReadInstallationIdentity();
    if (const std::optional<XString> refused =
            CheckUpload(payload, values, identity ? identity->user_id : 0)) {
        {
            std::lock_guard<std::mutex> lock(g_refusal_mutex);
            g_refusal = *refused;
        }
        packets.clear();
        EndWith(kStatusRefusedHere, "ERR|REFUSED");
        SetDone();
        return;
    }
    ++packetNumber;
    AddPacket(packets, payload, static_cast<uint32_t>(packetNumber));
}

void SetUserDataCom::SetLastSync() {
    try {
        LocalDBData game(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(XDateTime()));
        // The company the upload was made of, whichever is active now.
        params.Add(DataCont(JobAccount()));
        game.DoSQL("UPDATE ts_account SET last_sync = ? WHERE account_id = ? ", &params);
    } catch (const ErrorList& e) {
        G_WRAPPER::DebugMessage(e.GetErrorText());
    } catch (...) {
        error_log_write(2209151626u, global_get_text(1) + "SetLastSync(...)");
    }
}

void SetUserDataCom::GetImageData(ServerDataBlock& image, XString& description) {
    image.buffers.clear();
    description.clear();
    const XString path = G_WRAPPER::GetAccountLogo();
    if (AccountChangedSinceStart()) {
        // Another company's logo is not sent as this one's.
        event_log_write("Logo not sent: the active company changed.");
        SetStatus(666);
        SetDone();
        return;
    }
    if (path.empty() || path == global_get_textures_path() + "DURARLogo.jpg") return;
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::string(path), ec);
    std::ifstream in(std::string(path), std::ios::binary);
    int64_t sum = 0;
    if (!ec && in) {
        for (;;) {
            std::shared_ptr<char[]> block(new char[kChunkBytes]);
            in.read(block.get(), kChunkBytes);
            const std::streamsize n = in.gcount();
            if (n <= 0) break;
            ServerBuffer b;
            b.data.reset(new char[n]);
            std::copy(block.get(), block.get() + n, b.data.get());
            b.length = n;
            image.buffers.push_back(std::move(b));
            sum += n;
        }
    }
    if (ec || !in.eof() || sum != static_cast<int64_t>(size) || sum == 0) {
        // A logo that cannot be read whole is a failure, not "nothing to send".
        image.buffers.clear();
        error_log_write(error_code::kLogoUnreadable, "The company logo could not be read: " + path);
        SetStatus(666);
        SetDone();
        return;
    }
    description = std::to_string(sum) + "|" + global_get_extension(path);
}

bool SetUserDataCom::IsLogoExtension(const XString& ext) { return ext == "png" || ext == "jpg" || ext == "bmp"; }

namespace {
constexpr const char* kLogoExtensions[] = {"png", "jpg", "bmp"};
}  // namespace

XString SetUserDataCom::CompanyLogoIn(const XString& folder) {
    XString newest;
    struct timespec newestTime {};
    for (const char* ext : kLogoExtensions) {
        const XString path = folder + "/Company_Logo." + ext;
        struct stat st {};
        if (::stat(global_native_path(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (newest.empty() || st.st_mtim.tv_sec > newestTime.tv_sec ||
            (st.st_mtim.tv_sec == newestTime.tv_sec && st.st_mtim.tv_nsec > newestTime.tv_nsec)) {
            newest = path;
            newestTime = st.st_mtim;
        }
    }
    return newest;
}

bool SetUserDataCom::IsPlayerLogoName(const XString& name) {
    const size_t bar = name.find('_');
    const size_t dot = name.find('.');
    if (bar == XString::npos || dot == XString::npos || bar == 0 || dot <= bar + 1) return false;
    if (bar > 9 || dot - bar - 1 > 9) return false;
    const auto digits = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (name[i] < '0' || name[i] > '9') return false;
        return true;
    };
    return digits(0, bar) && digits(bar + 1, dot) && IsLogoExtension(name.substr(dot + 1));
}

namespace {

// Writes exactly the image's announced bytes for folder/name beside it
// (see FileReplacement), to be put in place by Commit(); null (nothing
// written) when the bytes received differ from the size or the file cannot
// be written.
std::unique_ptr<FileReplacement> stage_image(const XString& folder, const XString& name,
                                             const ServerDataBlock& image) {
    int64_t sum = 0;
    for (const ServerBuffer& b : image.buffers) sum += b.length;
    if (image.length <= 0 || sum != image.length) {
        error_log_write(error_code::kServerImageIncomplete,
                        "Image " + name + " refused: " + std::to_string(sum) + " of " +
                            std::to_string(image.length) + " bytes.");
        return nullptr;
    }
    auto file = std::make_unique<FileReplacement>(folder + "/" + name);
    const bool written = file->Write([&image](int fd) {
        for (const ServerBuffer& b : image.buffers) {
            for (int64_t done = 0; done < b.length;) {
                const ssize_t n = ::write(fd, b.data.get() + done, static_cast<size_t>(b.length - done));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return false;
                done += n;
            }
        }
        return true;
    });
    if (!written) {
        error_log_write(error_code::kServerImageWrite, "Image " + name + " could not be written: " + file->Why());
        return nullptr;
    }
    return file;
}

// Puts a staged logo in place; one that cannot be leaves nothing beside it.
bool commit_image(FileReplacement& file, const XString& name) {
    if (file.Commit()) return true;
    error_log_write(error_code::kServerImageReplace, "Image " + name + " could not be put in place: " + file.Why());
    return false;
}

bool write_image(const XString& folder, const XString& name, const ServerDataBlock& image) {
    std::unique_ptr<FileReplacement> file = stage_image(folder, name, image);
    return file != nullptr && commit_image(*file, name);
}

void refuse_name(const XString& name) {
    error_log_write(error_code::kServerImageNameRefused, "Image name refused: " + global_printable_text(name, 64));
}

// The folder without a trailing separator.
XString bare_folder(XString folder) {
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace

void SetUserDataCom::SaveImage(ServerDataBlock& image) {
    try {
        if (image.text.empty() || image.buffers.empty()) {
            image.buffers.clear();
            return;
        }
        if (!IsLogoExtension(image.text)) {
            refuse_name(image.text);
        } else {
            // The new logo in place, no logo of another extension stays to be
            // taken for it.
            const XString folder = bare_folder(global_get_data_path_copy());
            if (write_image(folder, "Company_Logo." + image.text, image)) {
                for (const char* ext : kLogoExtensions) {
                    const XString other = folder + "/Company_Logo." + ext;
                    struct stat st {};
                    if (image.text != ext && ::lstat(global_native_path(other).c_str(), &st) == 0)
                        global_del_file(other);
                }
            }
        }
    } catch (...) {
        error_log_write(2210151202u, "SaveImageData: Unbekannter Fehler!");
    }
    image.buffers.clear();
}

void SetUserDataCom::SaveImageData(std::vector<ServerDataBlock>& images) {
    const XString folder = bare_folder(global_get_tmp_images_path());
    // The new set is written beside the stored one first; the stored set
    // is replaced only once every new logo is on disk.
    std::vector<std::unique_ptr<FileReplacement>> staged;
    auto drop_staged = [&] { staged.clear(); };
    try {
        std::vector<XString> names;
        for (ServerDataBlock& image : images) {
            if (image.buffers.empty()) break;
            if (!IsPlayerLogoName(image.text)) {
                refuse_name(image.text);
                continue;
            }
            if (std::find(names.begin(), names.end(), image.text) != names.end()) continue;
            std::unique_ptr<FileReplacement> file = stage_image(folder, image.text, image);
            if (file == nullptr) {
                drop_staged();
                EndWith(17, "ERR|NOTSAVED");
                names.clear();
                break;
            }
            staged.push_back(std::move(file));
            names.push_back(image.text);
        }
        if (names.empty()) {
            // Nothing usable came: the stored logos stay.
            event_log_write("No logo received: the stored logos stay.");
        } else {
            {
                UnitOfWork unit(SYNC_DATA);
                LocalDBData sync(SYNC_DATA, true);
                sync.DoSQL("DELETE FROM tb_usr_img_data ");
                int32_t number = 0;
                for (const XString& name : names) {
                    const size_t bar = name.find('_');
                    const size_t dot = name.find('.');
                    DataContList row;
                    row.Add(DataCont(++number));
                    row.Add(DataCont(static_cast<int32_t>(std::stol(name.substr(0, bar)))));
                    row.Add(DataCont(static_cast<int32_t>(std::stol(name.substr(bar + 1, dot - bar - 1)))));
                    row.Add(DataCont(name));
                    sync.DoSQL(
                        "INSERT INTO tb_usr_img_data (img_idx, user_id, account_id, company_logo)VALUES(?,?,?,?)",
                        &row);
                }
                unit.Commit();
            }
            std::vector<XString> old;
            global_get_file_list(old, folder, ".jpg|.tiff|.png|.bmp", false, 0, XString(), true);
            for (const XString& f : old) {
                XString name;
                global_get_last_path_part(f, name);
                if (std::find(names.begin(), names.end(), name) == names.end()) global_del_file(folder + "/" + name);
            }
            for (size_t i = 0; i < staged.size(); ++i) commit_image(*staged[i], names[i]);
            staged.clear();
        }
    } catch (const ErrorList& e) {
        drop_staged();
        EndWith(17, "ERR|NOTSAVED");
        G_WRAPPER::DebugMessage(e.GetErrorText());
    } catch (...) {
        drop_staged();
        EndWith(17, "ERR|NOTSAVED");
        error_log_write(2211031033u, global_get_text(1) + "SaveImageData(...)");
    }
    for (ServerDataBlock& image : images) image.buffers.clear();
    images.clear();
}

std::unique_ptr<PolledWorker> MakeDataSyncJob(uint32_t requestCode) {
    switch (requestCode) {
        case 2: case 100: case 102: case 103: case 104: case 105: case 107:
            break;
        default:
            return nullptr;
    }
    if (!LoadServerEndpoint().HasServer()) return nullptr;
    return std::make_unique<SetUserDataCom>(0, requestCode);
}

std::unique_ptr<PolledWorker> MakeUserDataDownloadJob(std::vector<XString> statements) {
    if (!LoadServerEndpoint().HasServer()) return nullptr;
    return std::make_unique<GetUserDataCom>(0, std::move(statements));
}
