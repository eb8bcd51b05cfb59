// The in-flight mission tablet ("XTablet"): the legs of the flight schedule,
// the mission button, the live flight pages, the emergency page and the
// music player.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "core/job.h"
#include "core/records.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "database/local_db_data.h"
#include "game/aircraft_position.h"
#include "game/flight_plan.h"
#include "game/mission_requirement.h"
#include "ui/window.h"

struct LiveFlightData;
struct RatingCatalogItem;
struct PressFacts;
struct PressJob;

class XMissionTablet : public XWindow {
public:
    // Created by name.
    explicit XMissionTablet(WindowDesc rec);
    // Created for a tablet message; the rows then carry leg_pos_id.
    XMissionTablet(WindowDesc rec, uint32_t message);
    ~XMissionTablet() override;

    void OnGameMessage(int code) override;
    void OnCreateWindow(Int_RECT area) override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnTabChanged(XString tab, int newPage, int oldPage) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    void OnReadFinished(int rows) override;

    void OnButtonClicked(XString name) override;

    // ---- reset and leg load ----
    void ResetTablet();

    // ---- live display, requirement progress and page refresh (bodies come
    // with the flight display) ----
    void ShowFlightState(int state);
    void ShowRequirements(double elapsedMinutes, double unused);
    void ShowWeather();
    // Hands UpdateFlightData to the running flight as its callback.
    void AttachToFlight();
    void UpdateFlightData(const LiveFlightData& data);
    bool ShowAltitudeProgress(double height);

    // Answers of the tablet's message boxes.
    void OnTabletQuestion(int result, DataCont value, int msgId);

    bool CheckIfPax();
    void GetMaxWeight();
    static XString GetStateCodeText(uint32_t code);

    // ---- landing-site checks ----
    bool IsNearDestination(double lat, double lon);
    static bool IsNearAirport(XString icao, const G_WRAPPER::AircraftPosition& at);
    // At the departure airport: near its place, a runway end, or an airport
    // of near (the airports around here) that is it or next to it. Any thread.
    static bool AtDeparture(const G_WRAPPER::AircraftPosition& here, const airport_location& departure,
                            const std::vector<airport_location>& near);
    bool IsAtOwnFBO(const G_WRAPPER::AircraftPosition& at);
    bool FindOwnFBOAt(const G_WRAPPER::AircraftPosition& at, airport_location& out);

    // ---- pre-flight checks ----
    bool CheckIfMissionFromActICAO();
    bool CheckIfActiveLegs();
    bool CheckIfAirplaneLoaded();
    bool CheckIfAtDepartureIcao(bool ask);
    bool CheckIfPilotLevel();
    bool CheckIfPaxSeats();
    bool CheckIfPlaneCharterAtThisIcao(const AircraftData& ac, const airport_location& ap);
    bool CheckIfPlaneOwnerAtThisIcao(const AircraftData& ac, const airport_location& ap);
    bool CheckIfPlaneFerryAtThisIcao(const AircraftData& ac);
    bool CheckIfCharterInUse(uint32_t planeId, const airport_location& home, XString& out);
    bool CheckPlaneAvailability();

    // ---- buttons and answers ----
    // A ferry mission from the current airport with its single leg, in one
    // transaction; false and nothing changed on failure.
    bool AddFerryMission(XString destination, double lat, double lon);
    // Replaces the leg schedule by the single ferry leg; returns its id 1.
    uint32_t AddLeg();
    void FinishMission();
    // Appends the selected leg with its waypoints (each point once).
    void AddLeg(std::vector<TabletLeg>& legs);

    // The aircraft selection's answer; acts only while a choice is pending.
    void OnAircraftSelected(DataCont value, bool confirmed);

    // ---- requirement lines, flight state display and weather text ----
    // Empties both leg airports and the leg summary.
    void ClearLegAirports();
    // Reloads the airport combo and names the emergency button by the
    // vehicle route calculation.
    void RefreshEmergencyControls();
    void OnValueChanged(XString name, DataCont v) override;
    // Reads the tablet's leg rows again.
    void LoadTabletData();
    const std::vector<MissionRequirement>& Requirements() const { return requirements_; }
    bool AtDestination() const { return atDestination_; }
    bool ResultShown() const { return resultShown_; }
    bool MissionAborted() const { return missionAborted_; }
    float WindSpeed() const { return windSpeed_; }
    float WindDirection() const { return windDirection_; }

private:
    void ShowShutdownHint();
    void ShowLegGoalReached();
    // The tablet reset of states 23 and 666 without showing the state again.
    void ResetForPhase();

    std::vector<MissionRequirement> requirements_;
    bool atDestination_ = false;
    bool resultShown_ = false;
    bool missionAborted_ = false;
    bool phaseReset_ = false;
    // The code whose rescue display the phase display kept and returned
    // on at once (0: none); the flight display then leaves the button.
    int heldPhase_ = 0;
    float windSpeed_ = 0.0f;
    float windDirection_ = 0.0f;

public:

    // ---- state read by the pages and tests ----
    bool Loaded() const { return loaded_; }
    bool LoadPending() const { return loadPending_; }
    bool LightsAsked() const { return lightsAsked_; }
    uint32_t DoorWarnings() const { return doorWarnings_; }
    uint32_t PressCount() const { return pressCount_; }
    uint32_t FlightNumber() const { return flightNumber_; }
    bool RepeatMissionButton() const { return repeatMissionButton_; }
    uint32_t LegId() const { return legId_; }
    uint32_t LegPosId() const { return legPosId_; }
    bool FerryLeg() const { return ferryLeg_; }
    const XString& RouteInfo() const { return routeInfo_; }
    bool SkipNextCheck() const { return skipNextCheck_; }
    void SetSkipNextCheck(bool on) { skipNextCheck_ = on; }
    uint32_t PendingMessage() const { return pendingMessage_; }
    int MainPage() const { return mainPage_; }
    int SubPage() const { return subPage_; }
    const XDateTime& Deadline() const { return deadline_; }
    int PassengerCount() const { return passengerCount_; }
    double Payload() const { return payload_; }
    const XString& PayloadUnit() const { return payloadUnit_; }
    std::vector<uint32_t>& MissionIds() { return missionIds_; }
    airport_location& ArrivalAirport() { return arrival_; }
    void SetFerryLeg(bool ferry) { ferryLeg_ = ferry; }
    airport_location& DepartureAirport() { return departure_; }
    uint32_t MissionAircraft() const { return missionAircraft_; }
    int GenerationType() const { return genType_; }
    int MissionType() const { return missionType_; }
    void SetMissionType(int type, int genType) { missionType_ = type; genType_ = genType; }
    void SetPassengerCount(int n) { passengerCount_ = n; }
    bool AircraftConfirmed() const { return aircraftConfirmed_; }
    bool ChoicePending() const { return choicePending_; }
    uint32_t CharterId() const { return charterId_; }
    XWindow* MusicSubView() const { return musicView_; }
    // Steady-clock time at which the search of a rescue leg began (0: none).
    int64_t SearchStartNs() const { return searchStartNs_; }
    // A press before the flight is reading or building on its thread.
    bool PressPending() const { return !press_.Idle(); }

private:
    MsgBoxCallback QuestionCallback();
    ModalResultCallback SelectionCallback();
    void Ask(uint32_t id, int title, const XString& text);
    void PressMissionButton();
    // The press before the flight: its reads start on a thread of their own
    // (the button waits meanwhile); PollPress goes on with the press once
    // they are done, and opens the schedule once it is built.
    void StartPress();
    void StartPressJob(std::shared_ptr<PressJob> job);
    void PollPress();
    void EndPressWait();
    void PressBeforeFlight();
    void OpenShedule();
    void RequestEmergencyLanding();
    void OnOtherButton(const XString& name);
    void ExportFlightPlan();
    void PressOverride();
    void PressOverride2();
    // A column of the selected leg row; while no row is selected (the
    // tablet's first list is disabled, so a load selects none) the first
    // loaded leg, which is the active one.
    DataCont LegValue(const XString& column);
    void PressInState15();
    void ShowRequirementBoxes(bool show);
    void StartFromTablet();
    // Ends the start once the leg's load has ended (each draw; never waits).
    void PollGameLoad();
    // The door procedure of boarding (next 9) and deboarding (next 18).
    void DoorCheck(bool boarding, int32_t next, int32_t waiting);
    void RefuseRunningEngines(bool boarding);
    void HideRequirementLines();
    // Walks rows (act_icao, act_lat, act_lon) placing the aircraft standing at `at`.
    bool PlacedAt(LocalDBData& db, const G_WRAPPER::AircraftPosition& at, const XString& icao);
    void Notice(int title, const XString& text);

    double missionProgress_ = 0.0;
    std::vector<uint32_t> missionIds_;
    int shownPhase_ = 0;
    int lastLiveState_ = 0;
    uint32_t pendingMessage_ = 0;
    uint32_t missionAircraft_ = 0;
    int genType_ = 0;
    airport_location arrival_;
    airport_location departure_;
    int missionType_ = 0;
    int distanceUnit_ = 0;
    AircraftData aircraft_;
    uint32_t flightNumber_ = 0;
    XDateTime deadline_;
    bool ferryLeg_ = false;
    int passengerCount_ = 0;
    double payload_ = 0.0;
    XString payloadUnit_;
    int mainPage_ = 0;
    int subPage_ = 0;
    bool altitudeLatch_ = true;
    bool skipNextCheck_ = false;
    bool phaseDisplayFlag_ = false;
    bool loaded_ = false;
    bool loadPending_ = false;  // StartFromTablet's load not yet taken
    uint32_t legId_ = 0;
    uint32_t legPosId_ = 0;
    bool standstillSeen_ = false;
    bool overrideShown_ = false;
    double acLat_ = 0.0, acLon_ = 0.0, acHeight_ = 0.0;
    XString routeInfo_;
    bool lightsAsked_ = false;
    uint32_t doorWarnings_ = 0;
    uint32_t pressCount_ = 0;
    bool aircraftConfirmed_ = false;
    bool choicePending_ = false;
    bool repeatMissionButton_ = false;
    uint32_t charterId_ = 0;
    XWindow* musicView_ = nullptr;
    // A job nobody takes (the tablet closed) ends on its own; a schedule
    // it built clears its working tables there.
    Job<std::shared_ptr<PressJob>> press_;
    int64_t pressStartNs_ = 0;
    bool pressButtonDisabled_ = false;
    // The reads of the press going on (only while it goes on).
    const PressFacts* facts_ = nullptr;

    // ---- flight display, requirement progress and page refresh ----
public:
    void ShowParachuteProgress(double height);
    void ShowWaypointProgress();
    bool IsParachuteMission() const;
    // A mission type of the parachute missions (skydive, high jump).
    static bool IsParachuteMission(uint32_t type);
    bool IsRescueMission() const;
    bool IsWaypointFinished() const;
    bool GetWaypointState(bool& visited) const;
    bool IsRescueWaypointOpen() const;
    bool OnDraw(Int_RECT client) override;

    // The active leg's requirement records (kept current by the lines).
    std::vector<MissionRequirement>& Requirements() { return requirements_; }
    double MissionProgress() const { return missionProgress_; }
    int LastLiveState() const { return lastLiveState_; }
    bool AltitudeLatch() const { return altitudeLatch_; }
    AircraftData& Aircraft() { return aircraft_; }
    void SetDeadline(const XDateTime& when) { deadline_ = when; }
    // The search of a search-and-rescue leg begins now.
    void StartSearchClock();
    // The wind arrow's turn from the heading to where the wind blows;
    // false (no arrow) in calm air.
    static bool WindArrowAngle(float windSpeed, double heading, double windDirection, float& angle);
    // The caption of a rating line of count events of the item.
    static XString RatingCaption(const RatingCatalogItem& item, int count);
    // The rating lines a caption takes: one row each, broken at blanks to
    // the lines' width.
    static std::vector<XString> RatingRows(const XString& caption, int width);

private:
    void ShowProgress();
    void ShowFlownDistance();
    void RefreshTimeLeft(int64_t now);
    void RefreshBearing(int64_t now);
    void RefreshWeather(int64_t now, Int_RECT client);
    void RefreshRatingLines(int64_t now);
    void RefreshEmergencyPage(int64_t now);

    int64_t searchStartNs_ = 0;
    int64_t standstillNs_ = 0;
    int64_t timeLeftNs_ = 0;
    int64_t bearingNs_ = 0;
    int64_t weatherNs_ = 0;
    int64_t ratingNs_ = 0;
    int64_t emergencyNs_ = 0;
    double bearing_ = 0.0;
    double distance_ = 0.0;
    XString distanceUnitText_;
    int weatherTick_ = 0;
    int directionTex_ = 0;
    int airportIconTex_ = 0;
    // ---- end of flight display block ----
};
