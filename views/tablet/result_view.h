// The mission result view ("ResultView", window "Result"): the points, the
// contract requirements and the settlement of one finished flight on three
// pages, a five-star rating and the pilot-level bar counting up. It never
// answers its opener; closing reloads the opener.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "game/shell_link.h"
#include "views/dialogs/dialog_frame.h"
#include "views/tablet/result_lines.h"

// The running star animation.
struct RatingAnimation {
    int32_t maxTotal = 0;
    int32_t actTotal = 0;
    XString element;
    double targetRating = 0.0;
    double shownRating = 0.0;
    uint8_t active = 0;
    uint8_t started = 0;
    int64_t startNs = 0;
    int64_t lastStepNs = 0;
};

class XMissionResultView : public XDialogFrame {
public:
    XMissionResultView(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t flightId);
    ~XMissionResultView() override;

    void OnClose() override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;

    void ShowRating(bool show);
    void StartRatingAnimation(const XString& element, int32_t act, int32_t max);
    void AnimateRatingStars();

    // Loading (result_lines.cpp).
    void SetCostIncome();
    void SetRatingPoints();
    void AddRatingLine(uint32_t type, uint32_t act, uint32_t max);
    void SetRequirements();
    void SetCostLineValue(const XString& name, DataCont value);

    // Page drawers (result_lines.cpp).
    void DrawRatingLines(Int_RECT area);
    void DrawRequirementLines(Int_RECT area);
    bool DrawCostLines(Int_RECT area);

    // What the pages hold.
    int CurrentPage() const { return currentPage_; }
    uint32_t FlightId() const { return flightId_; }
    const std::vector<ResultPointsLine>& PointsLines() const { return pointsLines_; }
    const std::vector<ResultRatingLine>& RequirementLines() const { return requirementLines_; }
    int32_t ActTotal() const { return actTotal_; }
    int32_t MaxTotal() const { return maxTotal_; }
    bool PointsLoaded() const { return pointsLoaded_; }
    bool ZeroIncome() const { return zeroIncome_; }
    double ShownHours() const { return shownHours_; }
    double TargetHours() const { return targetHours_; }
    double NextLevelHours() const { return nextLevelHours_; }
    double BarPercent() const { return barPercent_; }

private:
    void ResetView();
    void StepLevelBar();
    // A reveal step is due (0.15 s since the last); takes it.
    bool TakeRevealStep();
    // A sound at (0, 0, 0) with the first flag set.
    void PlayFlatSound(const char* file);

    uint32_t flightId_;
    std::vector<RatingAnimation> animations_;
    std::vector<ResultRatingLine> requirementLines_;
    std::vector<ResultPointsLine> pointsLines_;
    // The rating catalogue, read once per load of the points lines.
    std::vector<RatingCatalogItem> ratingItems_;
    int currentPage_ = 1;
    int64_t revealNs_ = 0;
    int64_t levelStepNs_ = 0;
    bool zeroIncome_ = false;
    int32_t maxTotal_ = 0;
    int32_t actTotal_ = 0;
    double shownHours_ = 0.0;
    double targetHours_ = 0.0;
    double nextLevelHours_ = 0.0;
    double barPercent_ = 0.0;
    double starAccumulated_ = 0.0;
    int32_t starCount_ = 0;
    bool starsStarted_ = false;
    bool pointsLoaded_ = false;
    bool coinsPlayed_ = false;
    AircraftData aircraft_;
};
