#include "views/tablet/result_view.h"

#include <algorithm>

#include "core/clock.h"
#include "core/units.h"
#include "game/aircraft_records.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/mission_result_view_layout.h"

namespace {

constexpr int64_t kStarStepNs = 250'000'000;   // 0.25 s
constexpr int64_t kLevelStepNs = 100'000'000;  // 0.1 s

XString WholeNumber(double v) { return std::to_string(static_cast<int64_t>(v)); }

}  // namespace

XMissionResultView::XMissionResultView(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t flightId)
    : XDialogFrame(layouts::XMissionResultViewElements, layouts::XMissionResultViewSubElements, owner, area,
                   std::move(cb)),
      flightId_(flightId),
      aircraft_(G_WRAPPER::GetActAirplane()) {
    // Placed like every small dialog: 400 x 640 centred once in the
    // opener's area (which grows downward to hold it), whole inside it.
    DropCallback();
    SetWindowName("Result");
    ResetView();
}

XMissionResultView::~XMissionResultView() = default;

void XMissionResultView::ResetView() {
    animations_.clear();
    SetUp(global_get_text(88));
    for (layouts::ResultSettlementLine* l = layouts::ResultSettlementLines; l->name; ++l) {
        l->valueText = "-";
        l->color = Int_COLOR(0, 0, 0, 1.0f);
        l->labelLength = 0;
        l->revealedLength = 0;
    }
}

void XMissionResultView::OnElementsCreated() {
    SetWindowTitle(global_get_text(286));
    ShowElement("rating_elem", false);
    ShowElement("prev_butt", false);
    SetElementText("group_box", global_get_text(287));
}

void XMissionResultView::OnPreCreateWindow() {
    SetCostIncome();
    SetRatingPoints();
    SetRequirements();
}

void XMissionResultView::OnClose() {
    if (XWindow* opener = OwnerWindow()) opener->LoadDBData(false, 1);
}

void XMissionResultView::OnButtonClicked(XString name) {
    ShowElement("rating_elem", false);
    starsStarted_ = false;
    if (name == "next_butt") {
        currentPage_ = std::min(currentPage_ + 1, 3);
        ShowElement("prev_butt", true);
        ShowElement("next_butt", currentPage_ < 3);
    } else if (name == "prev_butt") {
        currentPage_ = std::max(currentPage_ - 1, 1);
        ShowElement("prev_butt", currentPage_ > 1);
        ShowElement("next_butt", true);
    }
    switch (currentPage_) {
    case 1: SetElementText("group_box", global_get_text(287)); break;
    case 2: SetElementText("group_box", global_get_text(288)); break;
    default: SetElementText("group_box", global_get_text(80)); break;
    }
}

bool XMissionResultView::OnDraw(Int_RECT client) {
    // The background goes to the layer the view is drawn in: a fill in the
    // main layer would take the page's text there, under a floating view.
    G_WRAPPER::FillRectInLayer(G_WRAPPER::GetCurrentTextLayer(), client, GetColorClientBack());
    if (currentPage_ == 1) {
        if (pointsLoaded_) DrawRatingLines(client);
    } else if (currentPage_ == 2) {
        DrawRequirementLines(client);
    } else {
        DrawCostLines(client);
    }
    AnimateRatingStars();
    StepLevelBar();
    return XDialogFrame::OnDraw(client);
}

void XMissionResultView::StepLevelBar() {
    if (shownHours_ < targetHours_) {
        const int64_t now = zclock::SteadyNs();
        if (now - levelStepNs_ >= kLevelStepNs) {
            shownHours_ += 0.1;
            if (nextLevelHours_ > 0.1) barPercent_ = shownHours_ / (nextLevelHours_ / 100.0);
            levelStepNs_ = now;
        }
        SetElementValue("level_indication", DataCont(barPercent_), "");
    }
    if (nextLevelHours_ > 0.0) {
        SetElementText("level_indication", global_get_text(47) + " " + WholeNumber(shownHours_) + "/" +
                                               WholeNumber(nextLevelHours_));
    } else {
        // Past the last level the bar stays full.
        barPercent_ = 100.0;
        SetElementValue("level_indication", DataCont(barPercent_), "");
        SetElementText("level_indication", global_get_text(47) + " " + WholeNumber(shownHours_));
    }
}

void XMissionResultView::ShowRating(bool show) {
    if (!show) return;
    ShowElement("rating_elem", true);
    StartRatingAnimation("rating_elem", actTotal_, maxTotal_);
}

void XMissionResultView::StartRatingAnimation(const XString& element, int32_t act, int32_t max) {
    if (max <= 0) return;
    ClearRatingStars(element);
    animations_.clear();
    starAccumulated_ = 0.0;
    starCount_ = 0;
    RatingAnimation a;
    a.maxTotal = max;
    a.actTotal = act;
    a.element = element;
    a.targetRating = global_round(act / (max / 5.0), 2);
    a.active = 1;
    a.started = 1;
    a.startNs = zclock::SteadyNs();
    animations_.push_back(a);
}

void XMissionResultView::AnimateRatingStars() {
    auto it = std::find_if(animations_.begin(), animations_.end(), [](const RatingAnimation& a) { return a.active; });
    if (it == animations_.end()) return;
    RatingAnimation& a = *it;
    const int64_t now = zclock::SteadyNs();
    if (now - a.startNs < kStarStepNs || now - a.lastStepNs < kStarStepNs) return;
    if (a.targetRating > a.shownRating) {
        const double fill = std::min(1.0, a.targetRating - starAccumulated_);
        PlayFlatSound("done.wav");
        AddRatingStar(a.element, fill);
        ++starCount_;
        if (a.shownRating >= 4.0) a.active = 0;
        starAccumulated_ += fill;
        a.shownRating += fill;
    } else {
        PlayFlatSound("click.wav");
        if (starCount_ >= 5) {
            a.active = 0;
            return;
        }
        AddRatingStar(a.element, 0.0);
        ++starCount_;
        a.shownRating += 1.0;
    }
    a.lastStepNs = now;
}
