// The three small dialogs that act on one employee (vacation, raise,
// schooling): the employee's portrait and name, one choice, one info text,
// and an accept that changes the employee in one unit of work, refreshes the
// opener and closes.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xdatetime.h"
#include "database/db_row.h"
#include "database/local_db_data.h"
#include "views/dialogs/dialog_frame.h"

namespace empl_dialogs {

// The end of a vacation of days local calendar days from now (the day of
// the month counted on, the calendar carrying over); days <= 0 gives now.
XDateTime VacationEnd(XDateTime now, int days);
// Motivation gain in per cent for 1 to 3 vacation days; 0 otherwise.
int VacationGain(int days);
// Salary raise and motivation gain in per cent of a raise step 1 to 5; 0 otherwise.
int RaisePercent(int step);
int RaiseMotivationGain(int step);
// m raised by percent per cent of itself, capped at 100.
double RaisedMotivation(double m, double percent);
// The training price (EUR) of a weight class; 0 for anything else.
double SchoolingCost(int weightClass);
// "from - to tons MTOW" of a weight class, "(No jobs found!)" appended when
// flagged; two decimals in the number format of the settings.
XString WeightClassText(int weightClass, bool noJobs);
// The portrait file of an employee in the textures folder.
XString PortraitFile(bool female, uint32_t faceIdx);
// One portrait per row for the lists' "face_idx" column; listStyle gives
// the entries of the employee window's lists (number 80, flags cleared).
void AddPortraits(const std::vector<DBRow>& rows, std::vector<texture_info>& out, bool listStyle);

}  // namespace empl_dialogs

// The frame every employee dialog shares.
class XEmployeeDialog : public XDialogFrame {
public:
    XEmployeeDialog(ElementDesc* table, const SubElementDesc* sub, XWindow* owner, Int_RECT area,
                    ModalResultCallback cb, uint32_t emplId, const char* select, const char* choice,
                    int titleText);

    void OnClose() override {}
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    int OnWindowClosed(XWindow* child) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override;
    // No accent line.
    bool OnDraw(Int_RECT client) override { return XSubView::OnDraw(client); }

    uint32_t EmployeeId() const { return emplId_; }
    // The opener while it is open; null once it has gone.
    XWindow* Owner() const;

protected:
    // The dialog's explanation text id.
    virtual int ExplanationText() const = 0;
    // The choices of the combo (element id 5): value and text.
    virtual void Choices(std::vector<std::pair<int, XString>>& out) = 0;
    // The dialog's own filling after the common part.
    virtual void Fill() {}
    // The dialog's change, written through db inside the unit of work.
    // False leaves the dialog open without writing.
    virtual bool Accept(LocalDBData& db, uint32_t emplId, int choice) = 0;
    // Runs the accept: the work in one unit, the opener refreshed, closed.
    void RunAccept();
    // A column of the employee's loaded row.
    DataCont Loaded(const char* column);

    XWindow* owner_;
    uint32_t emplId_;
    const char* choice_;
};

class XEmployeeVacation : public XEmployeeDialog {
public:
    XEmployeeVacation(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t emplId);
    void OnValueChanged(XString name, DataCont v) override;

protected:
    int ExplanationText() const override { return 1202; }
    void Choices(std::vector<std::pair<int, XString>>& out) override;
    void Fill() override;
    bool Accept(LocalDBData& db, uint32_t emplId, int choice) override;

private:
    void SetInfo(int days);
};

class XEmployeeRaise : public XEmployeeDialog {
public:
    XEmployeeRaise(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t emplId);
    void OnValueChanged(XString name, DataCont v) override;
    void SetRaiseInfo(int step);

protected:
    int ExplanationText() const override { return 1204; }
    void Choices(std::vector<std::pair<int, XString>>& out) override;
    void Fill() override;
    bool Accept(LocalDBData& db, uint32_t emplId, int choice) override;
};

class XEmployeeShooling : public XEmployeeDialog {
public:
    XEmployeeShooling(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t emplId);
    void OnValueChanged(XString name, DataCont v) override;
    void OnButtonClicked(XString name) override;

    static double GetShoolCost(int weightClass) { return empl_dialogs::SchoolingCost(weightClass); }
    void SetCostToPay(int weightClass);

protected:
    int ExplanationText() const override { return 1230; }
    void Choices(std::vector<std::pair<int, XString>>& out) override;
    void Fill() override;
    bool Accept(LocalDBData& db, uint32_t emplId, int choice) override;
};
