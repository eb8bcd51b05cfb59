// The active account and its cache, versions, synchronisation dates and the
// maintenance of the game database.
#include "game/accounts_db_maintenance.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/xdatetime.h"
#include "core/zone.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/economy_port.h"
#include "game/settings.h"
#include "game_fixture.h"
#include "simhost/gfx_context.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"
#include "support/temp_dir.h"
#include "ui/texture_cache.h"

namespace {

// A numeric locale whose decimal point is "," for the life of the object.
class CommaLocale {
public:
    CommaLocale() {
        old_ = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name)) {
                active_ = true;
                break;
            }
        }
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, old_.c_str()); }
    bool active() const { return active_; }

private:
    std::string old_;
    bool active_ = false;
};

// Records what the windows hear of the account.
class AccountShell : public gametest::RecordingShell {
public:
    void AccountChanged() override {
        heard.push_back(std::to_string(G_WRAPPER::GetActAccountCached()) + " " + G_WRAPPER::GetManagerName());
    }
    std::vector<std::string> heard;
};

class Accounts : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetDatabaseState();
        InstallShellStandIn(&account_shell_);
        exec(
            "CREATE TABLE ts_account (account_id INTEGER NOT NULL, company_name TEXT NOT NULL DEFAULT '', "
            "logo_file_path TEXT NOT NULL DEFAULT '', manager_file_path TEXT NOT NULL DEFAULT '', "
            "manager_name TEXT NOT NULL DEFAULT '', difficulty INTEGER NOT NULL DEFAULT 0, "
            "pilot_weight INTEGER NOT NULL DEFAULT 0, active INTEGER NOT NULL DEFAULT 0, "
            "last_sync NUMERIC NOT NULL DEFAULT 0, PRIMARY KEY (account_id))");
        exec("CREATE TABLE tx_version (db_vers TEXT NOT NULL)");
        exec("CREATE TABLE ts_employee (empl_id INTEGER NOT NULL, account_id INTEGER NOT NULL)");
    }
    void TearDown() override {
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        G_WRAPPER::SetActiveAccountId(0);
        G_WRAPPER::TakeAccountChangeNotice();
        ResetDatabaseState();
        GameTest::TearDown();
    }

    static void exec(const std::string& sql, DataContList* params = nullptr) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(sql, params);
    }
    static std::string one(const std::string& sql) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(sql);
        return db.HasRow(0) ? db.GetValue(0u, 0).ConvertTo(DC_TEXT).GetString() : "<none>";
    }
    static void account(int id, bool active, const std::string& manager, const std::string& image = "",
                        const std::string& company = "") {
        DataContList p;
        p.Add(DataCont(id));
        p.Add(DataCont(active ? 1 : 0));
        p.Add(DataCont(XString(manager)));
        p.Add(DataCont(XString(image)));
        p.Add(DataCont(XString(company)));
        exec(
            "INSERT INTO ts_account (account_id, active, manager_name, manager_file_path, company_name, "
            "logo_file_path, difficulty, pilot_weight) VALUES (?, ?, ?, ?, ?, 'logo.png', 2, 85)",
            &p);
    }

    AccountShell account_shell_;
};

TEST_F(Accounts, LoadingTheActiveAccountFillsTheCacheAndTellsTheWindowsLast) {
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    struct Case {
        const char* manager;
        const char* image;
        const char* cached_name;
        const char* stored_name;
        std::string cached_image;
    };
    const std::string textures = global_get_textures_path();
    const Case cases[] = {
        {"1", "", "Brask", "Brask", textures + "brask.png"},
        {"", "me.png", "Brask", "", "me.png"},
        {"Anna", "me.png", "Anna", "Anna", "me.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manager);
        exec("DELETE FROM ts_account");
        account(5, false, "other");
        account(7, true, c.manager, c.image);
        G_WRAPPER::SetActiveAccountId(0);
        account_shell_.heard.clear();

        G_WRAPPER::SetActAccount();
        EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 7);
        EXPECT_EQ(G_WRAPPER::GetManagerName(), c.cached_name);
        EXPECT_EQ(one("SELECT manager_name FROM ts_account WHERE account_id = 7"), c.stored_name);
        EXPECT_EQ(G_WRAPPER::GetManagerImage(), c.cached_image);
        EXPECT_EQ(G_WRAPPER::GetAccountLogo(), "logo.png");
        EXPECT_EQ(G_WRAPPER::GetDifficulty(), 2u);
        EXPECT_EQ(G_WRAPPER::GetPilotWeight(), 85u);
        // Told once, with the id and the texts already in place.
        ASSERT_EQ(account_shell_.heard.size(), 1u);
        EXPECT_EQ(account_shell_.heard[0], std::string("7 ") + c.cached_name);
    }
    EXPECT_FALSE(G_WRAPPER::TakeAccountChangeNotice()) << "the simulator thread told the windows itself";
}

TEST_F(Accounts, WithoutAnActiveAccountNothingChanges) {
    account(5, false, "other");
    G_WRAPPER::SetActAccount();
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 0);
    EXPECT_EQ(G_WRAPPER::GetActAccount(), 0);
    EXPECT_TRUE(account_shell_.heard.empty());
    EXPECT_FALSE(G_WRAPPER::TakeAccountChangeNotice());
}

TEST_F(Accounts, OnlyTheLoadingReaderLoadsTheAccount) {
    account(3, true, "Anna");
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 0);
    EXPECT_EQ(G_WRAPPER::GetManagerName(), "");
    EXPECT_EQ(G_WRAPPER::GetActAccount(), 3);
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 3);
    EXPECT_EQ(G_WRAPPER::GetManagerName(), "Anna");
}

TEST_F(Accounts, AccountPlaceholderLoadsTheAccount) {
    account(4, true, "Anna", "", "Sky Ltd");
    AccountQuerySource source;
    ScopedSeam<QueryAccountPort> seam(source);
    EXPECT_EQ(one("SELECT company_name FROM ts_account WHERE account_id = @account@"), "Sky Ltd");
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 4);
}

TEST_F(Accounts, LogoAndManagerPicture) {
    account(2, true, "Anna", "");
    G_WRAPPER::SetAccountLogo("company.png");
    EXPECT_EQ(one("SELECT logo_file_path FROM ts_account WHERE account_id = 2"), "company.png");
    EXPECT_EQ(G_WRAPPER::GetAccountLogo(), "company.png");
    EXPECT_EQ(G_WRAPPER::GetManagerImage(), global_get_textures_path() + "brask.png");
}

// An economy whose company-name lookup fails or watches the busy mark.
class FailingEconomy : public EconomyPort {
public:
    bool busy_seen = false;
    void GetCompanyName(XString&) override {
        busy_seen = G_WRAPPER::IsAccountBusy();
        throw std::runtime_error("lost");
    }
};

TEST_F(Accounts, CompanyNameOfTheActiveAccount) {
    account(1, false, "x", "", "Other Air");
    account(6, true, "Anna", "", "Sky Ltd");
    EXPECT_EQ(G_WRAPPER::GetCompanyName(), "Sky Ltd");
    EXPECT_FALSE(G_WRAPPER::IsAccountBusy());

    FailingEconomy economy;
    ScopedSeam<EconomyPort> seam(economy);
    EXPECT_EQ(G_WRAPPER::GetCompanyName(), "");
    EXPECT_TRUE(economy.busy_seen);
    EXPECT_FALSE(G_WRAPPER::IsAccountBusy());
    EXPECT_EQ(error_lines("2105311523"), 1);
    uint32_t width = 99;
    EXPECT_EQ(G_WRAPPER::GetCompanyName(&width, 0), "");
    EXPECT_EQ(width, 99u) << "the width is not written after a failure";
    EXPECT_EQ(error_lines("2105311522"), 1);
}

// ---- versions ----

TEST_F(Accounts, VersionsAreReadWithAPointWhateverTheLocale) {
    CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup installs one)";
    struct Case {
        const char* stored;
        bool newer_than_program;
        bool lower_than_1_45;
    };
    const Case cases[] = {
        {"V1.500", true, false},
        {"V1.413", false, true},
        {"V0", false, false},
        {"abc", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        exec("DELETE FROM tx_version");
        DataContList p;
        p.Add(DataCont(XString(c.stored)));
        exec("INSERT INTO tx_version (db_vers) VALUES (?)", &p);
        G_WRAPPER::ResetDBVersionCache();
        std::filesystem::remove(plugin_dir() + "event.log");
        EXPECT_EQ(G_WRAPPER::CheckDBVersion(G_WRAPPER::kProgramVersion), c.newer_than_program);
        EXPECT_EQ(G_WRAPPER::LastVersLower("V1.45"), c.lower_than_1_45);
        const std::string log = event_log();
        EXPECT_NE(log.find(std::string("Database version: ") + c.stored), std::string::npos);
        EXPECT_EQ(log.find("Database needs current Version of DURAR! - DB-Vers: 1.500 <> EXE-Vers: 1.413") !=
                      std::string::npos,
                  c.newer_than_program)
            << log;
    }
    EXPECT_FALSE(G_WRAPPER::IsNewerVersion("V1.4129", "V1.4131"));
    EXPECT_TRUE(G_WRAPPER::IsNewerVersion("V1.413", "V1.414"));
    EXPECT_FALSE(G_WRAPPER::IsNewerVersion("V1.414", "V1.413"));
    EXPECT_TRUE(G_WRAPPER::ActVersIsOlder("V1.5"));
    EXPECT_FALSE(G_WRAPPER::ActVersIsOlder("V1.413"));
    EXPECT_DOUBLE_EQ(G_WRAPPER::VersionNumber(" 2.25x"), 2.25);
    EXPECT_DOUBLE_EQ(G_WRAPPER::VersionNumber("-1.5"), -1.5);
}

TEST_F(Accounts, TheDatabaseVersionIsReadOncePerRun) {
    exec("INSERT INTO tx_version (db_vers) VALUES ('V1.400')");
    EXPECT_EQ(G_WRAPPER::GetCurrDBVersion(), "V1.400");
    exec("UPDATE tx_version SET db_vers = 'V1.500'");
    EXPECT_EQ(G_WRAPPER::GetCurrDBVersion(), "V1.400");
    // Without a table row the configuration's version counts.
    exec("DELETE FROM tx_version");
    G_WRAPPER::ResetDBVersionCache();
    global_set_ini_value("MISC", "zolt_db_version", DataCont(XString(" V1.300 ")));
    EXPECT_TRUE(G_WRAPPER::LastVersLower("V1.413"));
    EXPECT_FALSE(G_WRAPPER::CheckDBVersion("V1.413"));
}

// ---- synchronisation ----

TEST_F(Accounts, SyncIsDueOnAnotherDayOrAfterThreeHours) {
    // 2024-07-10 10:00 local summer time (08:00 UTC).
    const int64_t tenOClock = 1720598400;
    coretest::CentralEuropeanZone zone(tenOClock);
    account(1, true, "Anna");
    struct Case {
        int64_t now;
        int64_t last;
        bool needed;
        bool two_hours;
    };
    const Case cases[] = {
        {tenOClock, tenOClock - 7200, false, true},           // 08:00 the same day
        {tenOClock, tenOClock - 10800, true, true},           // 07:00
        {tenOClock, tenOClock - 7140, false, false},          // 1 h 59 min
        {tenOClock - 35400, tenOClock - 36600, true, false},  // 00:10 after 23:50 the day before
        {tenOClock, tenOClock, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now - c.last);
        zclock::SetWallSecondsForTest(c.now);
        DataContList p;
        p.Add(DataCont(XDateTime::FromSeconds(c.last)));
        exec("UPDATE ts_account SET last_sync = ? WHERE account_id = 1", &p);
        EXPECT_EQ(G_WRAPPER::CheckIfSyncNeedet(), c.needed);
        EXPECT_EQ(G_WRAPPER::CheckLastSync(), c.two_hours);
    }
    // No row for the account: neither.
    exec("UPDATE ts_account SET account_id = 2");
    EXPECT_FALSE(G_WRAPPER::CheckIfSyncNeedet());
    EXPECT_FALSE(G_WRAPPER::CheckLastSync());
}

// ---- database maintenance ----

TEST_F(Accounts, PreCheckFailsWhenTheGameDatabaseDoesNotOpen) {
    EXPECT_TRUE(G_WRAPPER::PreCheckDB());
    EXPECT_NE(event_log().find("Pre-Check DB"), std::string::npos);
    EXPECT_EQ(event_log().find("Pre-Check DB: Failed!"), std::string::npos);

    XString utf8;
    global_get_db_file_path(GAME_DATA, utf8);
    const std::filesystem::path path(static_cast<const std::string&>(utf8));
    std::filesystem::remove(path);
    std::filesystem::create_directories(path);
    EXPECT_FALSE(G_WRAPPER::PreCheckDB());
    EXPECT_NE(event_log().find("Pre-Check DB: Failed!"), std::string::npos);
    EXPECT_EQ(error_lines("2009201555") + error_lines("2009201553"), 1);
    std::filesystem::remove(path);
}

TEST_F(Accounts, EmployeesOfAnyAccountCount) {
    EXPECT_FALSE(G_WRAPPER::HasEmployees());
    exec("INSERT INTO ts_employee (empl_id, account_id) VALUES (1, 9)");
    EXPECT_TRUE(G_WRAPPER::HasEmployees());
    exec("DROP TABLE ts_employee");
    EXPECT_THROW(G_WRAPPER::HasEmployees(), ErrorList);
}

TEST_F(Accounts, TablesOfAStatement) {
    std::vector<XString> tables;
    G_WRAPPER::ListSqlTables(
        "select a from main.TS_Account as x inner join tb_missions on x.a = b left join "
        "(select 1) q join db.tb_x",
        tables);
    EXPECT_EQ(tables, (std::vector<XString>{"ts_account", "tb_missions", "tb_x"}));
}

class DeleteAllTest : public Accounts {
protected:
    void SetUp() override {
        Accounts::SetUp();
        exec("CREATE TABLE ts_fbo (fbo_id INTEGER NOT NULL, account_id INTEGER NOT NULL)");
        exec("CREATE TABLE tb_missions (mission_id INTEGER, fbo_id INTEGER, fbo_id_to INTEGER)");
        exec("CREATE TABLE tt_route (route_id INTEGER, fbo_id_to INTEGER)");
        exec("CREATE TABLE \"fbo notes\" (fbo_id INTEGER, note TEXT)");
        // Column names are case-insensitive in SQL: a table written another way counts too.
        exec("CREATE TABLE tb_fbo_upper (FBO_ID INTEGER)");
        for (int id : {1, 2, 3}) {
            DataContList p;
            p.Add(DataCont(id));
            p.Add(DataCont(id == 3 ? 8 : 7));
            exec("INSERT INTO ts_fbo VALUES (?, ?)", &p);
            DataContList q;
            q.Add(DataCont(id));
            q.Add(DataCont(id));
            q.Add(DataCont(id));
            exec("INSERT INTO tb_missions VALUES (?, ?, ?)", &q);
            DataContList r;
            r.Add(DataCont(id));
            r.Add(DataCont(id));
            exec("INSERT INTO tt_route VALUES (?, ?)", &r);
            DataContList n;
            n.Add(DataCont(id));
            exec("INSERT INTO \"fbo notes\" VALUES (?, 'n')", &n);
            exec("INSERT INTO tb_fbo_upper VALUES (?)", &n);
        }
    }
    static std::string ids(const std::string& table, const std::string& column) {
        return one("SELECT group_concat(" + column + ") FROM (SELECT " + column + " FROM " + table +
                   " ORDER BY 1)");
    }
};

TEST_F(DeleteAllTest, RowsGoFromEveryTableWithThatColumnOnly) {
    {
        LocalDBData db(GAME_DATA, true);
        G_WRAPPER::DeleteAll(db, "fbo_id", 2);
    }
    EXPECT_EQ(ids("ts_fbo", "fbo_id"), "1,3");
    EXPECT_EQ(ids("tb_missions", "fbo_id"), "1,3");
    EXPECT_EQ(ids("\"fbo notes\"", "fbo_id"), "1,3");
    EXPECT_EQ(ids("tb_fbo_upper", "fbo_id"), "1,3") << "the column declared in capitals";
    EXPECT_EQ(ids("tt_route", "fbo_id_to"), "1,2,3") << "a longer column name is another column";

    // The ids of a query, inside the caller's transaction.
    {
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        DataContList p;
        p.Add(DataCont(7));
        G_WRAPPER::DeleteAll(db, "SELECT fbo_id FROM ts_fbo WHERE account_id = ? ", p, "fbo_id");
        EXPECT_EQ(ids("ts_fbo", "fbo_id"), "1,3") << "not before the commit";
        db.CommitTrans();
    }
    EXPECT_EQ(ids("ts_fbo", "fbo_id"), "3");
    EXPECT_EQ(ids("tb_missions", "fbo_id"), "3");
    EXPECT_EQ(ids("tt_route", "fbo_id_to"), "1,2,3");
}

TEST_F(DeleteAllTest, AColumnOutsideTheListIsRefused) {
    for (const char* column : {"fbo_id_to", "mission_id", "fbo_id = fbo_id OR 1", ""}) {
        SCOPED_TRACE(column);
        LocalDBData db(GAME_DATA, true);
        try {
            G_WRAPPER::DeleteAll(db, column, 1);
            ADD_FAILURE() << "accepted";
        } catch (const ErrorList& e) {
            EXPECT_EQ(e.GetErrorCode(), error_code::kDeleteAllColumnRefused);
        }
    }
    EXPECT_EQ(ids("tt_route", "fbo_id_to"), "1,2,3");
    EXPECT_EQ(ids("tb_missions", "mission_id"), "1,2,3");
    EXPECT_EQ(ids("ts_fbo", "fbo_id"), "1,2,3");
}

TEST_F(Accounts, UnloadTextureDropsExactlyThatImage) {
    if (!simhost::gfx::ensure_current()) GTEST_SKIP() << "no GL context: " << simhost::gfx::last_error();
    const std::string png =
        (testsupport::source_dir() / "tests/fixtures/ui_draw/red_blue_20x10.png").string();
    const std::string copy = plugin_dir() + "copy.png";
    std::filesystem::copy_file(png, copy);
    const int first = G_WRAPPER::GetTexture(png);
    const int second = G_WRAPPER::GetTexture(copy);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);

    G_WRAPPER::UnloadTexture(plugin_dir() + "COPY.png");
    EXPECT_FALSE(G_WRAPPER::GetTextureSize(static_cast<uint32_t>(second)).IsEmpty()) << "names match exactly";
    G_WRAPPER::UnloadTexture(copy);
    EXPECT_TRUE(G_WRAPPER::GetTextureSize(static_cast<uint32_t>(second)).IsEmpty());
    EXPECT_EQ(glIsTexture(static_cast<GLuint>(second)), GL_FALSE);
    EXPECT_FALSE(G_WRAPPER::GetTextureSize(static_cast<uint32_t>(first)).IsEmpty());
    EXPECT_EQ(glIsTexture(static_cast<GLuint>(first)), GL_TRUE);
    ReleaseTextures();
}

}  // namespace
