// The employee window on a small company: account 1 with FBOs EDDF (1,
// airport size 0) and EDDM (2, size 3), account 2 with EGLL (4); pilots,
// applicants and parked aircraft are added by the tests. The economy's
// balance, billing point and training invoice are stand-ins, and the shell
// records the start of the employee worker.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/message_box_probe.h"
#include "core/random.h"
#include "core/strings.h"
#include "game/airport_lookups.h"
#include "game/flight_loops.h"
#include "game/settings.h"
#include "game/worker_types.h"
#include "plugin/window_classes.h"
#include "support/economy_accounts.h"
#include "ui/message_box.h"
#include "views/employees/employee_dialogs.h"
#include "views/employees/employee_hiring.h"
#include "views/employees/employee_window.h"
#include "views/main/main_window_fixture.h"
#include "views/map/map_element.h"

namespace emplview {

// The balance, the billing point and the training invoice; the invoice
// debits the account through the caller's unit and may be made to fail
// after that debit.
class StaffEconomy : public EconomyAccounts {
public:
    double balance = 100000.0;
    bool failInvoice = false;
    std::vector<std::pair<uint32_t, double>> invoices;

    double GetAccountAmout(bool) override { return balance; }
    int GetActPeriode() override { return 7; }
    double GetActAbrechMinute() override { return 120.0; }
    void SetShoolInvoice(const airport_location&, uint32_t employeeId, double amount, int) override {
        UpdateAccountAmount(-amount);
        if (failInvoice) throw std::runtime_error("invoice refused");
        invoices.emplace_back(employeeId, amount);
    }
};

// Counts the starts of the employee worker.
class WorkerStarts : public ShellStages {
public:
    int starts = 0;
    void StartEmployeeThread() override { ++starts; }
};

// A worker that keeps running until told to stop.
class IdleWorker : public EmployeeWorker {
public:
    float Poll() override { return 1.0f; }
    float PollStatus(uint32_t* status) override {
        *status = 0;
        return 1.0f;
    }
    void StopThread() override {}
};
class IdleWorkers : public WorkerFactory {
public:
    std::unique_ptr<EmployeeWorker> MakeEmployee(bool) override { return std::make_unique<IdleWorker>(); }
};

inline WindowDesc EmployeeDesc() {
    WindowDesc r;
    r.name = "ZOLT-Employee";
    r.left = 0;
    r.top = 810;
    r.width = 750;
    r.height = 810;
    return r;
}

class EmployeeViewTest : public mainwin::MainWindowTest {
protected:
    void SetUp() override {
        mainwin::MainWindowTest::SetUp();
        DatabaseHandler handler;
        for (int kind : {GAME_DATA, LOC_DATA}) {
            LocalDBData db(static_cast<uint32_t>(kind), true);
            for (const TableDefInfo& t : AllTableDefs()) {
                if (t.db != kind) continue;
                db.DoSQL("SELECT COUNT(*) FROM sqlite_master WHERE name = '" + std::string(t.table) + "'");
                if (db.GetValue(0u, 0).GetInt() == 0) handler.CreateTable(db, t.fields);
            }
        }
        RegisterMapTypes();
        RegisterGameWindowClasses();
        G_WRAPPER::SetWaehSeperator(0);  // 1,000.00
        G_WRAPPER::SetActiveAccountId(1);
        Airport(1, "EDDF", 50.03, 8.57, 0);
        Airport(2, "EDDM", 48.35, 11.78, 3);
        Db().Exec(GAME_DATA, "UPDATE ts_fbo SET lat = 50.03, lon = 8.57, icao_name = 'Frankfurt' WHERE fbo_id = 1");
        Db().Exec(GAME_DATA, "UPDATE ts_fbo SET lat = 48.35, lon = 11.78, icao_name = 'Muenchen' WHERE fbo_id = 2");
        Db().Insert(GAME_DATA, "ts_account", {{"account_id", "2"}, {"active", "0"}});
        Db().Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "4"}, {"account_id", "2"}, {"icao", "'EGLL'"}});
        Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100000 WHERE account_id = 1");
        for (int t : {1, 2}) Db().Insert(GAME_DATA, "ts_fbo_type_zuord", {{"fbo_id", "2"}, {"miss_type_id", std::to_string(t)}});
        Db().Insert(GAME_DATA, "ts_fbo_type_zuord", {{"fbo_id", "1"}, {"miss_type_id", "3"}});
        G_WRAPPER::ClearFBOCache();
        economy_ = std::make_unique<ScopedSeam<EconomyPort>>(economy);
        stages_ = std::make_unique<ScopedSeam<ShellStages>>(workerStarts);
    }
    void TearDown() override {
        if (win_) win_->RequestClose(false);
        if (emplWin_) emplWin_->RequestClose(false);
        Frame();
        G_WRAPPER::UnregisterFlightLoopAll(G_WRAPPER::EmployeeThread);
        G_WRAPPER::StopEmployeeThread();
        workers_.reset();
        stages_.reset();
        economy_.reset();
        global_random_unseed();
        mainwin::MainWindowTest::TearDown();
    }

    void Airport(int id, const std::string& icao, double lat, double lon, int size) {
        Db().Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_name = '" + icao + " Airport', icao_lat = " +
                                std::to_string(lat) + ", icao_lon = " + std::to_string(lon) +
                                ", apsz_size = " + std::to_string(size) + ", country_id = 7 WHERE icao_id = " +
                                std::to_string(id));
    }
    void SetAirportSize(int id, int size) {
        Db().Exec(LOC_DATA, "UPDATE ts_icao_loc SET apsz_size = " + std::to_string(size) + " WHERE icao_id = " +
                                std::to_string(id));
        G_WRAPPER::ClearFBOCache();
    }

    // A pilot of account 1 at EDDM, idle, class 2 of at most 3.
    void Employee(int id, std::map<std::string, std::string> v = {}) {
        v["empl_id"] = std::to_string(id);
        for (const auto& [key, value] : std::map<std::string, std::string>{
                 {"account_id", "1"}, {"fbo_id", "2"}, {"status", "10"}, {"motivation", "80"},
                 {"efficiency", "75"}, {"fly_pax", "1"}, {"fly_plane", "1"}, {"weight_bracket", "2"},
                 {"max_weight_bracket", "3"}, {"vorname", "'Jane'"}, {"nachname", "'Doe" + std::to_string(id) + "'"},
                 {"face_idx", "3"}, {"female", "1"}, {"salary_per_h", "40"}, {"request_salary_per_h", "40"},
                 {"act_icao", "'EDDM'"}})
            v.emplace(key, value);
        Db().Insert(GAME_DATA, "ts_employee", v);
    }
    // An owned aircraft of account 1 with its parking row at the FBO; a
    // locked one is away from it, flying with its employee.
    void Owned(int plane, int owner, int fbo, double maxWeight = 10000.0, bool locked = false) {
        testsupport::AddPlaneRow(plane, {{"max_weight", std::to_string(maxWeight)}, {"plane_name", "'Model" +
                                                                                                      std::to_string(plane) + "'"}});
        Db().Insert(GAME_DATA, "ts_planes_ownership",
                    {{"plane_id", std::to_string(plane)}, {"owner_id", std::to_string(owner)}, {"account_id", "1"},
                     {"owner_status", locked ? "3" : "2"}, {"act_icao", "'EDDK'"}, {"act_lat", "1.5"},
                     {"act_lon", "2.5"}, {"gesperrt", locked ? "1" : "0"}, {"tail_number", "'D-E" + std::to_string(owner) + "'"}});
        Db().Insert(GAME_DATA, "ts_planes_parking",
                    {{"plane_id", std::to_string(plane)}, {"owner_id", std::to_string(owner)}, {"account_id", "1"},
                     {"fbo_id", std::to_string(fbo)}, {"parking_type", "1"}});
    }
    void Assign(int empl, int plane, int owner) {
        Db().Insert(GAME_DATA, "ts_employee_plane_zuord",
                    {{"empl_id", std::to_string(empl)}, {"plane_id", std::to_string(plane)}, {"owner_id", std::to_string(owner)}});
    }

    // Opens the employee window and waits for both pages.
    XEmployeeView* OpenEmployees(bool firstOpening = false) {
        if (!firstOpening) global_set_ini_value("MISC", "employee_info", DataCont(true));
        emplWin_ = new XEmployeeView(EmployeeDesc());
        testshell::Open(emplWin_);
        Frame();
        EXPECT_NE(emplWin_->ListPage(), nullptr);
        EXPECT_NE(emplWin_->MapPage(), nullptr);
        EXPECT_TRUE(WaitLoaded({emplWin_->ListPage(), emplWin_->MapPage()}));
        return emplWin_;
    }
    EmployeeSubView* List() { return emplWin_->ListPage(); }
    // Selects the list row of an employee.
    void Select(XWindow* page, int emplId, const char* list = "employee_list1") {
        std::vector<DBRow>* rows = page->GetDBRows();
        ASSERT_NE(rows, nullptr);
        for (size_t i = 0; i < rows->size(); ++i) {
            if (static_cast<int>(ValueToDouble(FindCell((*rows)[i], "empl_id")->value)) == emplId) {
                page->SelectListRow(list, static_cast<int>(i), true);
                ASSERT_TRUE(WaitFor([&] { return static_cast<int>(ValueToDouble(page->GetDBValue("empl_id"))) == emplId; },
                                    {page}));
                return;
            }
        }
        FAIL() << "no employee " << emplId;
    }
    static std::vector<int> Ids(XWindow* w) {
        std::vector<int> ids;
        if (std::vector<DBRow>* rows = w->GetDBRows())
            for (const DBRow& r : *rows) ids.push_back(static_cast<int>(ValueToDouble(FindCell(r, "empl_id")->value)));
        return ids;
    }
    // The open box of the window: id (0 without one), title and text.
    using Shown = box_probe::Shown;
    Shown Asked() { return box_probe::Asked(emplWin_); }
    void Answer(bool yes) {
        box_probe::Press(emplWin_, yes);
        Frame();
    }
    // Closes every box of the employee window.
    void DismissBoxes() {
        for (int i = 0; i < 10 && emplWin_->MessageBox(); ++i) Answer(false);
    }
    template <class T>
    T* Dialog() {
        Frame();
        auto* d = dynamic_cast<T*>(emplWin_->ActiveDialog());
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_TRUE(WaitLoaded({d}));
        }
        return d;
    }
    // Lets the employee worker run (its flag set) until the test ends.
    void RunWorker() {
        workers_ = std::make_unique<ScopedSeam<WorkerFactory>>(idleWorkers_);
        G_WRAPPER::RegisterFlightLoop(G_WRAPPER::EmployeeThread, 0.1f, nullptr);
        simhost::advance_seconds(0.2);
        ASSERT_TRUE(G_WRAPPER::IsEmployeeThreadRunning());
    }
    std::string Col(int empl, const std::string& column) {
        return Db().One(GAME_DATA, "SELECT " + column + " FROM ts_employee WHERE empl_id = " + std::to_string(empl));
    }
    double Num(int empl, const std::string& column) { return std::stod(Col(empl, column)); }

    StaffEconomy economy;
    WorkerStarts workerStarts;
    XEmployeeView* emplWin_ = nullptr;

private:
    IdleWorkers idleWorkers_;
    std::unique_ptr<ScopedSeam<EconomyPort>> economy_;
    std::unique_ptr<ScopedSeam<ShellStages>> stages_;
    std::unique_ptr<ScopedSeam<WorkerFactory>> workers_;
};

}  // namespace emplview
