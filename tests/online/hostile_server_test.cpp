// Every server job against each hostile mode of the loopback server: the job
// ends within its deadline with the failure status the player sees, takes
// bounded memory and leaves what was stored before untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "company_world.h"
#include "core/ini.h"
#include "fixtures/online/black_hole.h"
#include "fixtures/online/server_fixture.h"
#include "fixtures/online/slow_resolver.h"
#include "game/worker_callbacks.h"
#include "online/get_user_data_com.h"
#include "online/mpl_user_data_com.h"
#include "online/search_data_thread.h"
#include "online/server_endpoint.h"
#include "online/server_status_texts.h"
#include "online/set_user_data_com.h"
#include "online/version_com.h"
#include "reply_support.h"

namespace {

namespace fs = std::filesystem;
using loopback::Hostile;

// The peak resident memory of the process in KiB.
long peak_kib() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

long status_kib(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// Sets the peak back to the present resident memory, which it returns in KiB.
long reset_peak_kib() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return status_kib("VmRSS:");
}

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostileServer : public onlinetest::CompanyWorld {
protected:
    struct Job {
        const char* name;
        bool upload;
        std::function<std::unique_ptr<PolledWorker>()> make;
    };
    // The server jobs, the uploads first: the downloads then have a company
    // and a logo to fetch.
    static std::vector<Job> Jobs() {
        return {
            {"data check", false, [] { return std::make_unique<SetUserDataCom>(0, 2); }},
            {"company upload", true, [] { return std::make_unique<SetUserDataCom>(0, 100); }},
            {"logo upload", true, [] { return std::make_unique<SetUserDataCom>(0, 103); }},
            {"logo download", false, [] { return std::make_unique<SetUserDataCom>(0, 104); }},
            {"all logos", false, [] { return std::make_unique<SetUserDataCom>(0, 107); }},
            {"other players", false, [] { return std::make_unique<MplUserDataCom>(0); }},
        };
    }
    void SetUp() override {
        CompanyWorld::SetUp();
        TCPServerCom::SetReceiveWaitMs(400);
        TCPServerCom::SetJobDeadlineMs(1500);
        MplUserDataCom::SetPollWaitMs(20);
        logos_ = std::string(global_get_tmp_images_path());
        fs::create_directories(logos_);
        std::ofstream(logos_ / "9_9.png") << "stored logo";
        exec_on(SYNC_DATA, "INSERT INTO tb_usr_img_data (img_idx, user_id, account_id, company_logo) "
                           "VALUES (1, 9, 9, '9_9.png')");
        exec_on(SYNC_DATA, "INSERT INTO tb_mpl_user (user_id, account_id, company_name, heli_flight_hours, "
                           "plane_flight_hours, account_sum) VALUES (9, 9, 'Stored', 1, 2, 3)");
        own_logo_ = fs::path(std::string(global_get_data_path_copy())) / "Company_Logo.png";
        std::ofstream(own_logo_) << "own logo";
        const fs::path upload = dir_.path() / "upload.png";
        std::ofstream(upload) << std::string(3000, 'u');
        exec_on(GAME_DATA, "UPDATE ts_account SET logo_file_path = '" + upload.string() + "'");
        G_WRAPPER::SetActAccount();
    }
    void TearDown() override {
        TCPServerCom::SetJobDeadlineMs(0);
        MplUserDataCom::SetPollWaitMs(250);
        CompanyWorld::TearDown();
    }
    // What was stored before the jobs: the logos, their index, the other
    // players and the own logo.
    std::string Stored() const {
        std::string out;
        for (const auto& e : fs::directory_iterator(logos_))
            out += e.path().filename().string() + "=" + read_all(e.path()) + ";";
        LocalDBData sync(SYNC_DATA, true);
        sync.DoSQL("SELECT company_logo FROM tb_usr_img_data");
        for (uint32_t r = 0; sync.HasRow(r); ++r) out += std::string(sync.GetValue(0, static_cast<int32_t>(r)).GetPlainText()) + ";";
        sync.DoSQL("SELECT company_name FROM tb_mpl_user");
        for (uint32_t r = 0; sync.HasRow(r); ++r) out += std::string(sync.GetValue(0, static_cast<int32_t>(r)).GetPlainText()) + ";";
        return out + read_all(own_logo_);
    }

    fs::path logos_;
    fs::path own_logo_;
};

TEST_F(HostileServer, EveryJobFailsInTimeAndKeepsTheStoredData) {
    loopback::ServerFixture fx;
    const std::vector<Job> jobs = Jobs();
    struct Mode {
        const char* name;
        Hostile hostile;
        uint32_t status;
    };
    const Mode modes[] = {
        {"silent", Hostile::Silent, TCPServerCom::kStatusSilent},
        {"drip", Hostile::Drip, TCPServerCom::kStatusTooSlow},
        {"cut", Hostile::Cut, TCPServerCom::kStatusCut},
        {"oversize", Hostile::Oversize, TCPServerCom::kStatusOverLimit},
        {"malformed", Hostile::Malformed, TCPServerCom::kStatusInvalid},
        {"stalled handshake", Hostile::StallHandshake, TCPServerCom::kStatusSilent},
        // Answers of another request: the uploads are not confirmed, the
        // downloads get no answer they can read, the data check no answer
        // to its question (value 666).
        {"wrong answer", Hostile::WrongAnswer, TCPServerCom::kStatusInvalid},
        {"bare ok", Hostile::BareOk, TCPServerCom::kStatusInvalid},
    };
    const auto expected = [](const Mode& m, const Job& j) {
        // The company went out whole before its answer failed: it may be stored.
        const bool unended = m.hostile == Hostile::Cut || m.hostile == Hostile::Drip || m.hostile == Hostile::Oversize;
        if (unended && std::string(j.name) == "company upload") return TCPServerCom::kStatusStoreUnknown;
        const bool wrong = m.hostile == Hostile::WrongAnswer || m.hostile == Hostile::BareOk;
        if (!wrong) return m.status;
        if (j.upload) return TCPServerCom::kStatusUnconfirmed;
        if (std::string(j.name) == "data check") return 3u;
        return m.status;
    };
    const std::string stored = Stored();
    const long peakBefore = peak_kib();
    for (const Mode& m : modes) {
        loopback::Faults f;
        f.hostile = m.hostile;
        f.drip_ms = 150;
        fx.server().SetFaults(f);
        // Only a dripping server needs the job's deadline to end it; for the
        // others a deadline well past the silence limit keeps a slow connect
        // on a busy machine from being taken for a slow reply.
        TCPServerCom::SetJobDeadlineMs(m.hostile == Hostile::Drip ? 1500 : 4000);
        for (const Job& j : jobs) {
            SCOPED_TRACE(std::string(m.name) + ", " + j.name);
            G_WRAPPER::SetServerComState(0, 0, j.upload ? 100 : 101);
            std::unique_ptr<PolledWorker> job = j.make();
            onlinetest::run_job(*job);
            job.reset();
            // The job ended by itself with the status of the fault (a silent
            // or dripping server ends nothing: the job's silence limit or
            // deadline does); one still running when run_job gave up and
            // stopped it has no such status.
            const uint32_t status = j.upload ? G_WRAPPER::GetUploadComStep() : G_WRAPPER::GetServerComStep();
            EXPECT_EQ(status, expected(m, j));
            if (status == 3) {
                EXPECT_EQ(G_WRAPPER::GetServerComValue(), 666u);
            }
            EXPECT_EQ(Stored(), stored);
        }
    }
    // A 64 GiB logo or a reply announced over 32 MiB takes no memory.
    EXPECT_LT(peak_kib() - peakBefore, 64 * 1024);
}

// A network that works, but poorly: every byte of the server's answers a TCP
// segment of its own, so that no TLS record is whole within the receive
// wait; or the name's first address a black hole. Every job gets through
// within its deadline, the version question reaches the server.
TEST_F(HostileServer, EveryJobGetsThroughAPoorNetwork) {
    // Twenty segments' time of silence: a loaded machine that holds the
    // server back for a moment still sends within it.
    TCPServerCom::SetReceiveWaitMs(300);
    TCPServerCom::SetJobDeadlineMs(60000);
    VersionCom::SetWaitStepMs(100);
    // A small logo: its bytes come back one segment at a time.
    const std::string logo = "small logo";
    std::ofstream(dir_.path() / "upload.png", std::ios::binary | std::ios::trunc) << logo;
    const std::string host = "game.zoltair.invalid";
    struct Mode {
        const char* name;
        int segment_ms;
        std::vector<std::string> addresses;
    };
    const Mode modes[] = {
        // 15 ms a byte: a record of 60 bytes or more takes longer than the
        // silence of three 300 ms waits.
        {"1-byte segments within the deadline", 15, {"127.0.0.1"}},
        {"first address a black hole", 0, {loopback::kBlackHoleAddress, "127.0.0.1"}},
    };
    const std::vector<Job> jobs = Jobs();
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        loopback::Options options;
        options.certificate_name = host;
        loopback::ServerFixture fx(4711, std::nullopt, options);
        global_set_ini_value("INSTALL", endpoint_key::kHost, DataCont(XString(host)));
        loopback::SlowResolver names(std::chrono::milliseconds(0), m.addresses);
        std::vector<std::unique_ptr<loopback::BlackHole>> holes;
        if (m.addresses.size() > 1) {
            holes.push_back(std::make_unique<loopback::BlackHole>(fx.server().upload_port()));
            holes.push_back(std::make_unique<loopback::BlackHole>(fx.server().query_port()));
        }
        loopback::Faults f;
        f.segment_ms = m.segment_ms;
        fx.server().SetFaults(f);
        for (const Job& j : jobs) {
            SCOPED_TRACE(j.name);
            G_WRAPPER::SetServerComState(0, 0, j.upload ? 100 : 101);
            std::unique_ptr<PolledWorker> job = j.make();
            onlinetest::run_job(*job);
            job.reset();
            EXPECT_EQ(j.upload ? G_WRAPPER::GetUploadComStep() : G_WRAPPER::GetServerComStep(), 3u);
        }
        EXPECT_EQ(fx.server().RowCount("ts_zolt_accounts"), 1);
        EXPECT_EQ(fx.server().Logos().size(), 1u);
        EXPECT_EQ(read_all(own_logo_), logo);

        fx.server().SetVersionReply(loopback::Server::VersionDatagram("V1.200", "https://zoltair.invalid/get"));
        G_WRAPPER::SetSrvConnection(false);
        VersionCom check;
        onlinetest::run_job(check);
        EXPECT_TRUE(G_WRAPPER::GetSrvConnection());
        EXPECT_TRUE(fx.server().WebRequests().empty());
    }
}

// A copy of the player's company in which one row of one table names another
// player or company is refused whole, with its reason, for every table of
// the copy; nothing of it is kept.
TEST_F(HostileServer, ACopyWithOneForeignRowIsRefusedWhole) {
    // The copy's rules are checked here, not the deadlines: the server's
    // answer (a 10 MiB cell among them) has the time it takes on a loaded
    // machine, and the limits only end a hang.
    TCPServerCom::SetReceiveWaitMs(30000);
    TCPServerCom::SetJobDeadlineMs(600000);
    loopback::ServerFixture fx;
    ASSERT_NO_FATAL_FAILURE(onlinetest::upload_company());
    struct Target : SearchDataTarget {
        void SetSearchProgress(const XString&, uint32_t, uint32_t) override {}
    };
    const std::string stored = Stored();
    {
        SCOPED_TRACE("no foreign row");
        Target view;
        SearchDataThread(&view);
        EXPECT_EQ(G_WRAPPER::GetServerComStep(), 3u);
        EXPECT_GE(onlinetest::local_copies(), 10);
    }
    for (const char* const* t = ResyncTableNames(); *t; ++t) {
        for (const char* column : {"user_id", "account_id"}) {
            const std::string table = *t;
            std::vector<ResyncFieldDef> fields(50);
            GetResyncTableFields(*t, fields.data(), static_cast<int>(fields.size()));
            if (std::none_of(fields.begin(), fields.end(),
                             [&](const ResyncFieldDef& d) { return d.column && std::string(d.column) == column; }))
                continue;
            SCOPED_TRACE(table + "." + column);
            loopback::Faults f;
            f.foreign_table = table;
            f.foreign_column = column;
            fx.server().SetFaults(f);
            Target view;
            SearchDataThread(&view);
            EXPECT_TRUE(view.search_done);
            EXPECT_EQ(G_WRAPPER::GetServerComStep(), kSearchRowForeign);
            EXPECT_EQ(onlinetest::local_copies(), 0);
            const std::string log = read_all(std::string(global_get_plugin_path()) + "event.log");
            EXPECT_NE(log.find("(" + table + ") refused: " + column), std::string::npos);
        }
    }
    EXPECT_EQ(Stored(), stored);
}

// Every cell of a copy is read as its column's type and must hold what the
// game writes there. A number cell that is no number of its column, a value
// outside its column's range, a text too long or with a control character,
// a reference to no row of the copy, a 0 where an id belongs, or a row sent
// twice refuses the copy whole, with row, table and column in the event log;
// a valid number in any form the server writes it is taken as that number,
// and values at the columns' bounds are taken.
TEST_F(HostileServer, ACopyIsTakenOnlyWithEveryCellOfItsColumnsType) {
    // The copy's rules are checked here, not the deadlines: the server's
    // answer (a 10 MiB cell among them) has the time it takes on a loaded
    // machine, and the limits only end a hang.
    TCPServerCom::SetReceiveWaitMs(30000);
    TCPServerCom::SetJobDeadlineMs(600000);
    loopback::ServerFixture fx;
    ASSERT_NO_FATAL_FAILURE(onlinetest::upload_company());
    struct Target : SearchDataTarget {
        void SetSearchProgress(const XString&, uint32_t, uint32_t) override {}
    };
    const std::string stored = Stored();
    const std::string eventLog = std::string(global_get_plugin_path()) + "event.log";
    struct Refused {
        const char* table;
        const char* column;  // empty: the table's first row sent twice
        std::string text;
        const char* why;
    };
    const Refused refused[] = {
        {"ts_zolt_accounts", "account_sum", "abc", "account_sum is not a number (\"abc\")"},
        {"ts_zolt_accounts", "account_sum", "1e999", "account_sum is not a finite number"},
        {"ts_zolt_accounts", "user_id", "abc", "user_id is not a number"},
        {"ts_zolt_accounts", "account_id", "0", "no value for account_id"},
        {"ts_zolt_fbos", "lat", "abc", "lat is not a number"},
        {"ts_zolt_fbos", "lon", "inf", "lon is not a number"},
        {"ts_zolt_fbos", "fbo_id", "0", "no value for fbo_id"},
        {"ts_zolt_fbo_miss_types", "miss_type_id", "0", "no value for miss_type_id"},
        {"ts_zolt_fbo_connections", "fbo_id", "", "fbo_id is not a number"},
        {"ts_zolt_owner_aircraft", "act_fuel", "NaN", "act_fuel is not a number"},
        {"ts_zolt_employees", "face_idx", "1.5", "face_idx is not a whole number"},
        {"ts_zolt_custom_missions", "pax_cnt", "4294967296", "pax_cnt is outside the integer range"},
        {"ts_zolt_custom_missions", "payload_weight", "12 kg", "payload_weight is not a number"},
        {"ts_zolt_loans", "interest_rate", "-1e400", "interest_rate is not a finite number"},
        {"ts_zolt_loans", "loan_id", "0", "no value for loan_id"},
        {"ts_zolt_pois", "latitude", "4.5.6x", "latitude is not a number"},
        {"ts_zolt_routes", "active", "2", "active is neither 0 nor 1"},
        {"ts_zolt_routes", "route_id", "0", "no value for route_id"},
        // Values no version of the game writes: a control character,
        // coordinates off the globe, negative hours, amounts no play
        // reaches, a reference to no row of the copy.
        {"ts_zolt_employees", "vorname", std::string("A\0B", 3), "vorname is a text with a control character (\"A?B\")"},
        {"ts_zolt_pois", "poi_bez", "Tower\x1b[2J", "poi_bez is a text with a control character"},
        {"ts_zolt_pois", "poi_bez", "Tower\xc2\x9b" "2J", "poi_bez is a text with a control character"},
        // Past the limit, a control character stays refused.
        {"ts_zolt_pois", "poi_bez", std::string(150, 'A') + "\x7f" + std::string(49, 'B') + "\x01" + "C",
         "poi_bez is a text with a control character"},
        {"ts_zolt_fbos", "lat", "91", "lat is outside -90 to 90 (\"91\")"},
        {"ts_zolt_owner_aircraft", "act_lon", "200", "act_lon is outside -180 to 180"},
        {"ts_zolt_owner_aircraft", "flighthours", "-5000", "flighthours is outside 0 to 1000000"},
        {"ts_zolt_accounts", "account_sum", "-1000000000.00", "account_sum is outside -100000000 to 1000000000000"},
        {"ts_zolt_loans", "amount_sum", "2147483647", "amount_sum is outside 0 to 55000000"},
        {"ts_zolt_employees", "employed_since", "31-13-2024 10:00:00", "employed_since is no date and time"},
        {"ts_zolt_owner_aircraft", "fbo_id", "999", "fbo_id names no row of ts_zolt_fbos (\"999\")"},
        // Another company's FBO.
        {"ts_zolt_fbo_miss_types", "fbo_id", "9", "fbo_id names no row of ts_zolt_fbos (\"9\")"},
    };
    std::vector<Refused> cases(std::begin(refused), std::end(refused));
    for (const char* const* t = ResyncTableNames(); *t; ++t) cases.push_back({*t, "", "", "the same key as row"});
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = \"" + c.text.substr(0, 40) + "\"");
        loopback::Faults f;
        f.cell_table = c.table;
        f.cell_column = c.column;
        f.cell_text = c.text;
        fx.server().SetFaults(f);
        const size_t logged = read_all(eventLog).size();
        Target view;
        SearchDataThread(&view);
        EXPECT_TRUE(view.search_done);
        EXPECT_EQ(G_WRAPPER::GetServerComStep(), kSearchRowDamaged);
        EXPECT_EQ(onlinetest::local_copies(), 0);
        const std::string log = read_all(eventLog).substr(logged);
        EXPECT_NE(log.find(std::string(" of the reply (") + c.table + ") refused: " + c.why), std::string::npos)
            << log;
        EXPECT_NE(log.find("row "), std::string::npos);
    }
    EXPECT_EQ(Stored(), stored);

    struct Taken {
        const char* table;
        const char* column;
        std::string text;
        DataCont value;
        bool mended = false;
    };
    // 200 characters of two bytes each.
    std::string longest;
    for (int i = 0; i < 200; ++i) longest += "\xc3\x84";
    const Taken taken[] = {
        {"ts_zolt_accounts", "account_sum", "10000.00", DataCont(10000.0)},
        {"ts_zolt_accounts", "account_sum", " 1.5e3 ", DataCont(1500.0)},
        {"ts_zolt_accounts", "account_sum", "10.000,50", DataCont(10000.5)},
        {"ts_zolt_accounts", "account_sum", "1E+5", DataCont(1e5)},
        {"ts_zolt_accounts", "account_sum", "1e-400", DataCont(0.0)},
        {"ts_zolt_accounts", "account_sum", "-3", DataCont(-3.0)},
        {"ts_zolt_accounts", "pilotpnts", "12.00", DataCont(12.0)},
        {"ts_zolt_accounts", "pilotpnts", "+7", DataCont(7.0)},
        {"ts_zolt_accounts", "pilotpnts", "2147483647", DataCont(2147483647.0)},
        {"ts_zolt_fbos", "lat", "-12.5E-1", DataCont(-1.25)},
        {"ts_zolt_fbos", "lat", ".5", DataCont(0.5)},
        {"ts_zolt_routes", "active", "1.0", DataCont(1.0)},
        // At the bounds of what the game writes.
        {"ts_zolt_fbos", "lat", "-90", DataCont(-90.0)},
        {"ts_zolt_pois", "longitude", "180", DataCont(180.0)},
        {"ts_zolt_accounts", "company_name", longest, DataCont(XString(longest))},
        {"ts_zolt_employees", "motivation", "-40.5", DataCont(-40.5)},
        // An aircraft whose FBO was given up.
        {"ts_zolt_owner_aircraft", "fbo_id", "0", DataCont(0)},
        // What an earlier version saved is taken mended: a name past the
        // limit cut on a character boundary (a 10 MiB one read only to its
        // limit), DEL and direction and line controls and marks dropped.
        {"ts_zolt_accounts", "company_name", std::string(10485760, 'A'), DataCont(XString(std::string(200, 'A'))),
         true},
        {"ts_zolt_accounts", "company_name", longest + "\xc3\x84", DataCont(XString(longest)), true},
        {"ts_zolt_pois", "poi_bez", "Tower\x7f", DataCont(XString("Tower")), true},
        {"ts_zolt_pois", "poi_bez", "\xe2\x80\xaeTow\xe2\x80\x8f" "er\xd8\x9c\xe2\x80\xa8\xe2\x81\xa6",
         DataCont(XString("Tower")), true},
    };
    for (const Taken& c : taken) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = \"" + c.text.substr(0, 40) + "\"");
        loopback::Faults f;
        f.cell_table = c.table;
        f.cell_column = c.column;
        f.cell_text = c.text;
        fx.server().SetFaults(f);
        struct Told : SearchDataTarget {
            void SetSearchProgress(const XString&, uint32_t, uint32_t) override {}
            void SetSearchMended(const std::vector<XString>& notes) override { mended = notes; }
            std::vector<XString> mended;
        } view;
        SearchDataThread(&view);
        EXPECT_EQ(G_WRAPPER::GetServerComStep(), 3u);
        if (c.mended) {
            ASSERT_EQ(view.mended.size(), 1u);
            EXPECT_EQ(view.mended[0].rfind(std::string(c.table) + "." + c.column + " is ", 0), 0u) << view.mended[0];
        } else {
            EXPECT_TRUE(view.mended.empty());
        }
        LocalDBData sync(SYNC_DATA, true);
        DataContList p;
        p.Add(c.value);
        sync.DoSQL(std::string("SELECT COUNT(*) FROM ") + c.table + " WHERE " + c.column + " = ?", &p);
        EXPECT_EQ(sync.GetValue(0, 0).GetInt(), 1);
    }
}

// A company upload or logo upload that went out whole and was answered,
// after which the server kept the connection open and silent: it may be
// stored, so it reads as not known, never as no answer.
TEST_F(HostileServer, AnAnswerThenSilenceLeavesTheStoreUnknown) {
    loopback::ServerFixture fx;
    // The silence ends the job, not its deadline.
    TCPServerCom::SetJobDeadlineMs(6000);
    loopback::Faults f;
    f.hold_after_answer = true;
    fx.server().SetFaults(f);
    for (uint32_t code : {100u, 103u}) {
        SCOPED_TRACE(code);
        G_WRAPPER::SetServerComState(0, 0, 100);
        SetUserDataCom job(0, code);
        onlinetest::run_job(job);
        EXPECT_EQ(G_WRAPPER::GetUploadComStep(), TCPServerCom::kStatusStoreUnknown);
    }
    EXPECT_EQ(ServerResultText(TCPServerCom::kStatusStoreUnknown), static_cast<int>(2612230206u));
}

// A reply of about 31 MB and as many cells as the client takes (1,000,000):
// the job's rows and what the caller does with them take at most four times
// the reply's size.
TEST_F(HostileServer, ALargeReplyOfSmallCellsTakesAtMostFourTimesItsSize) {
    loopback::ServerFixture fx;
    TCPServerCom::SetJobDeadlineMs(120000);
    MplUserDataCom::SetPollWaitMs(5);
    constexpr size_t kBytes = 31000000;
    // As many rows as the client takes.
    const auto rows_of = [](size_t cells) {
        return std::min(TCPServerCom::kMaxReplyRows, (TCPServerCom::kMaxReplyCells - 1) / cells);
    };
    // Rows of `cells` cells; the number cell `pad` fills each row to its
    // share with leading zeros (a text that long is none the game writes).
    const auto body_of = [&](size_t cells, size_t pad, const std::function<std::string(size_t, size_t)>& cell,
                             const std::string& statement) {
        const size_t rows = rows_of(cells);
        std::string body;
        body.reserve(kBytes);
        std::vector<std::string> texts(cells);
        for (size_t r = 0; r < rows; ++r) {
            const size_t share = kBytes * (r + 1) / rows - kBytes * r / rows;
            size_t used = 4 * (cells - 1) + 6 + statement.size() + 4;
            for (size_t c = 0; c < cells; ++c) used += (texts[c] = cell(r, c)).size();
            if (used < share) texts[pad].insert(0, share - used, '0');
            for (size_t c = 0; c < cells; ++c) body += (c ? "[#C]" : "") + texts[c];
            body += "[#R]" + statement + "[#IDX]";
        }
        return body;
    };
    const std::string user = std::to_string(fx.user_id());
    const std::string account = std::to_string(G_WRAPPER::GetActAccount());

    // The other players' list: rows of FBOs, 9 small cells each.
    const std::string players = onlinetest::framed(body_of(
        9, 7,
        [&](size_t r, size_t c) -> std::string {
            switch (c) {
                case 0: return std::to_string(1000 + r % 5000);
                case 1: return "1";
                case 2: return std::to_string(r);
                case 3: return "EDDF";
                case 4: return "0";
                case 5: return "Frankfurt";
                case 6: return "Germany";
                case 7: return "50.0333";
                default: return "8.5706";
            }
        },
        "1"));
    // The backup: loans of this installation, 17 small cells each.
    const std::string backup = onlinetest::framed(body_of(
        17, 7,
        [&](size_t r, size_t c) -> std::string {
            switch (c) {
                case 0: return std::to_string(r + 1);
                case 1: return "0";
                case 2: return account;
                case 3: return user;
                case 4: return "Loan " + std::to_string(r);
                case 15:
                case 16: return "05-03-2024 14:30:00";
                // per_id and abrech_minutes: whole numbers; curr_rate and
                // rates: up to the 20 rates of the longest loan; the
                // interest and cost rates: shares.
                case 5:
                case 6: return std::to_string(1 + r % 977);
                case 13:
                case 14: return std::to_string(1 + r % 20);
                case 8:
                case 9: return "0.0" + std::to_string(100 + r % 900);
                default: return std::to_string(1000 + r % 977) + ".25";
            }
        },
        "7"));
    for (const std::string* reply : {&players, &backup}) {
        ASSERT_LE(reply->size(), static_cast<size_t>(TCPServerCom::kMaxReplyBytes));
        ASSERT_GT(reply->size(), kBytes);
    }

    loopback::Faults f;
    const std::string* sending = nullptr;
    f.script = [&](loopback::Connection& c, const loopback::Request&) { c.Send(*sending); };
    fx.server().SetFaults(f);

    {
        SCOPED_TRACE("other players");
        sending = &players;
        const long before = reset_peak_kib();
        MplUserDataCom job(0);
        onlinetest::run_job(job);
        const long grown = status_kib("VmHWM:") - before;
        LocalDBData sync(SYNC_DATA, true);
        sync.DoSQL("SELECT COUNT(*) FROM tb_mpl_fbos");
        EXPECT_EQ(sync.GetValue(0, 0).GetInt(), static_cast<int32_t>(rows_of(9)));
        EXPECT_LE(grown * 1024, static_cast<long>(4 * players.size())) << grown << " KiB";
    }
    {
        SCOPED_TRACE("backup");
        sending = &backup;
        struct Target : SearchDataTarget {
            void SetSearchProgress(const XString&, uint32_t, uint32_t) override {}
        } view;
        const long before = reset_peak_kib();
        SearchDataThread(&view);
        const long grown = status_kib("VmHWM:") - before;
        EXPECT_TRUE(view.search_done);
        EXPECT_EQ(G_WRAPPER::GetServerComStep(), 3u);
        LocalDBData sync(SYNC_DATA, true);
        sync.DoSQL("SELECT COUNT(*), SUM(interest_rate) FROM ts_zolt_loans");
        EXPECT_EQ(sync.GetValue(0, 0).GetInt(), static_cast<int32_t>(rows_of(17)));
        EXPECT_LE(grown * 1024, static_cast<long>(4 * backup.size())) << grown << " KiB";
    }
}

// The copy arriving one byte a segment, for far longer than the search's
// polls would take to count its old limit, but within the job's deadline
// and never silent for the job's silence time: taken whole.
TEST_F(HostileServer, ACopyInSmallSegmentsWithinTheDeadlineIsTaken) {
    loopback::ServerFixture fx;
    ASSERT_NO_FATAL_FAILURE(onlinetest::upload_company());
    TCPServerCom::SetReceiveWaitMs(200);
    TCPServerCom::SetJobDeadlineMs(60000);
    SetSearchPollWaitMs(1);
    loopback::Faults f;
    f.segment_ms = 1;
    fx.server().SetFaults(f);
    struct Target : SearchDataTarget {
        void SetSearchProgress(const XString&, uint32_t, uint32_t) override {}
    } view;
    SearchDataThread(&view);
    SetSearchPollWaitMs(0);
    EXPECT_TRUE(view.search_done);
    EXPECT_EQ(G_WRAPPER::GetServerComStep(), 3u);
    EXPECT_GE(onlinetest::local_copies(), 10);

    // Given up by the job's deadline: logged.
    TCPServerCom::SetJobDeadlineMs(1000);
    f.segment_ms = 20;
    fx.server().SetFaults(f);
    SearchDataThread(&view);
    EXPECT_EQ(G_WRAPPER::GetServerComStep(), TCPServerCom::kStatusTooSlow);
    EXPECT_EQ(onlinetest::local_copies(), 0);
    const std::string log = read_all(std::string(global_get_plugin_path()) + "event.log");
    EXPECT_NE(log.find("SearchDataThread: the copy did not come: the server job ended with status 26"),
              std::string::npos);
}

}  // namespace
