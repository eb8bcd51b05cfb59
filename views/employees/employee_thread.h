// The employee worker: on its own thread it ends vacations and illnesses,
// carries out dismissals, repairs inconsistent assignments, finds jobs for
// idle employees, flies their legs in simulated real time and books every
// finished leg. It touches no simulator function.
//
// The driver's object starts the thread on its first poll; the thread makes a
// second object (owner set to the driver's) that runs the cycles. One cycle
// (RunCycle) runs the passes that are due and returns the wait before the
// next one; tests call it without a thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/records.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/airport_fees.h"
#include "game/employee_flight_data.h"
#include "game/worker_types.h"
#include "views/employees/employee_records.h"

class LocalDBData;

class EmployeeThread : public EmployeeWorker {
public:
    EmployeeThread() = default;
    // The thread's object; its stop, waits and first-cycle report are the owner's.
    explicit EmployeeThread(EmployeeThread* owner) : owner_(owner) {}
    EmployeeThread(const EmployeeThread&) = delete;
    EmployeeThread& operator=(const EmployeeThread&) = delete;
    ~EmployeeThread() override;

    // Starts the thread (first call); 0.25. Once done: joins and returns 0.
    float Poll() override;
    // 0 once done (thread joined); the interval until the first cycle is
    // done, then status 10 once and 15.
    float PollStatus(uint32_t* status) override;
    // Asks the thread to stop and wakes its wait.
    void AskStop() override;
    // As AskStop, then joins the thread.
    void StopThread() override;

    static void ThreadMain(EmployeeThread* owner);

    // Cycles until the owner's stop; a failing pass ends the loop.
    void ControlEmployees();
    // One cycle at the steady time now (seconds): the passes that are due;
    // returns the wait before the next cycle (5 or 30 s).
    double RunCycle(double now);
    // Set after the first cycle (on the owner when there is one).
    bool FirstCycleDone() const;

    // ---- the passes (virtual: the schedule's tests watch them) ----
    // Deletes the open logbook rows of employees without reserved missions.
    virtual void Init();
    virtual void RepairEmployees();
    void ResetOwnerAircraft(uint32_t emplId, uint32_t accountId);
    virtual void SetCheckVacation();
    virtual void SetCheckIll();
    virtual void SetCheckFired();
    virtual void SearchEmployeeJobs();
    bool PickEmployeeAircraft(EmployeeJobCandidate& candidate, AircraftData& aircraft);
    bool CheckIfJobWillBeFound(int32_t accountId, const EmployeeJobCandidate& candidate,
                               const AircraftData& aircraft);
    bool CheckIfAirportHasFule(uint32_t icaoId, int32_t engineType);
    // True when at least one leg was set up.
    virtual bool LoadEmployeeFlights();
    // True while any flight waits for departure or flies; saved tells that
    // positions were written.
    virtual bool MoveEmployeeFlights(double sinceStep, double sinceSave, bool* saved);
    uint32_t AddLog(EmployeeFlightData& flight);
    void SaveEmployeePosition(const EmployeeFlightData& flight, int32_t status, double minutes);
    void ResetEmployeeJob(const EmployeeFlightData& flight);
    void FinishEmployeeFlight(EmployeeFlightData& flight);
    static void GetAirportFees(const std::vector<FeeRow>& fees, double* first, double* second);
    void UpdateMotivation(const EmployeeFlightData& flight, int32_t status, const XDateTime& lastUpdate);

    // Cruise altitude (ft) and climb rate (ft/min) by weight class and engine type.
    static void GetCruiseAltitude(int32_t weightClass, int32_t engineType, double* altitude, double* climbRate);
    // 0.8 c + 0.2 c x efficiency / 100.
    static double CalcTargetSpeed(double cruiseSpeed, double efficiency);

private:
    bool StopRequested() const;
    // Waits the seconds or until the owner's stop; false when stopped.
    bool Wait(double seconds);

    EmployeeThread* owner_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<bool> started_{false};
    std::thread thread_;
    std::atomic<float> interval_{0.25f};
    std::atomic<bool> done_{false};
    std::atomic<bool> first_cycle_done_{false};
    std::mutex wait_mutex_;
    std::condition_variable wake_;

    // Pass schedule (steady seconds).
    bool cycle_started_ = false;
    bool first_cycle_ = true;
    double status_last_ = 0.0;
    double status_interval_ = 0.0;
    double repair_interval_ = 0.0;
    double loader_last_ = 0.0;
    double loader_interval_ = 0.0;
    double search_last_ = 0.0;
    double search_interval_ = 0.0;
    double move_last_ = 0.0;
    double move_interval_ = 0.0;
    double save_last_ = 0.0;
};

// The worker the plug-in's factory hands to the driver.
std::unique_ptr<EmployeeWorker> MakeEmployeeWorker(bool flightRecordOpen);
