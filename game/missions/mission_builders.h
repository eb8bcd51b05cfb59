// The job builders and the destination search that a generation pass calls
// (MissionGenerator::CreateMission), behind one interface.
//
// Every member gets the running generator: its settings (flight-time limits,
// max_legs, the staging flag), its route-index counters, its per-pass caches
// (mission_generator.h) and its storing and counting operations (InsertJobs,
// AddMissions, CountOpenMissions). Members that return a JobList hand the
// jobs to the pipeline, which prices, dates and stores them; the members
// that return nothing store their own jobs with gen.InsertJobs. A builder
// tests gen.StopRequested() in its loops.
//
// Every member calls its implementation (game/missions/queries,
// game/missions/builders).
// Seam<MissionBuilders> lets tests install recording builders. A builder throws ErrorList on failure; the pipeline
// passes it on and the pass ends.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/seam.h"
#include "game/destination_data.h"
#include "game/missions/mission_records.h"

class MissionGenerator;

class MissionBuilders {
public:
    virtual ~MissionBuilders() = default;

    // ---- destination search and job attributes ----
    // Reloads gen.ignore_list (GetIcaosToIgnore); called by ReadSettings.
    virtual void GetIcaosToIgnore(MissionGenerator& gen);
    // The far list of destinations of the class from the origin; the near
    // list is replaced (GetDestinations).
    virtual std::vector<DestinationData> GetDestinations(MissionGenerator& gen, const FBOData& origin,
                                                         const AircraftData& cls, double addMinutes,
                                                         std::vector<DestinationData>& nearList, bool widen);
    // The airport fees that a job's pay carries (GetAirportFees).
    virtual double GetAirportFees(MissionGenerator& gen, const MissionData& job, const AircraftData& cls);

    // ---- jobs that do not depend on a class ----
    // Ferry jobs of one FBO (CreateFerryJobs); stored with the empty class.
    virtual JobList CreateFerryJobs(MissionGenerator& gen, const FBOData& fbo);
    // Airline offers and their routes (GenerateAirlineJobs); writes its own tables.
    virtual void GenerateAirlineJobs(MissionGenerator& gen);
    // Search-and-rescue jobs at every FBO (CreateSARMissions); stores its own.
    virtual void CreateSARMissions(MissionGenerator& gen);

    // ---- jobs of one class ----
    // The player's custom missions (GenerateCustomMission); stores its own.
    virtual void GenerateCustomMission(MissionGenerator& gen, const AircraftData& cls);
    // Jobs on the player's FBO routes (CreateFBORouteMissions); stores its own.
    virtual void CreateFBORouteMissions(MissionGenerator& gen, const AircraftData& cls);
    // Jobs between connected FBOs of the list. The pipeline counts one
    // progress step per FBO with connections: this builder advances it
    // (++gen.progress_cur; gen.ShowProgress(gen.progress_cur, gen.progress_max)).
    virtual JobList CreateFBOConnectionMissions(MissionGenerator& gen, const AircraftData& cls,
                                                const std::vector<FBOData>& fbos);

    // ---- jobs of one class at one FBO ----
    // Cascaded charter offers (CreateKaskadedCharterMissions); legCounter
    // starts at 0, maxLegs is gen.max_legs.
    virtual JobList CreateKaskadedCharterMissions(MissionGenerator& gen, const AircraftData& cls,
                                                  const FBOData& fbo, int32_t legCounter, int32_t maxLegs);
    // Single-leg charter offers.
    virtual JobList CreateCharterMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo);
    // Skydiving and high-jump jobs (CreateParachuteMissions).
    virtual JobList CreateParachuteMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo);
    // Sightseeing round trips (CreateRoundtripMissions).
    virtual JobList CreateRoundtripMissions(MissionGenerator& gen, const AircraftData& cls, const FBOData& fbo);
};

// The installed builders, else the neutral ones.
inline MissionBuilders& Builders() { return Seam<MissionBuilders>::Get(); }
