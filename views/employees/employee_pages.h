// The employee pages of the main window: the company's employees with their
// route view, and the employees' logbook.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/subview.h"

class EmployeeRouteSubView;

class XEmployeeSubView : public XSubView {
public:
    XEmployeeSubView(ElementDesc desc, XWindow* owner, Int_RECT area);

    void OnPreCreateWindow() override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnSelectionChanged(int32_t rowIndex) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;

    EmployeeRouteSubView* RouteView() const { return route_; }

private:
    XWindow* owner_;
    EmployeeRouteSubView* route_ = nullptr;
};

class EmployeeRouteSubView : public XSubView {
public:
    EmployeeRouteSubView(ElementDesc desc, XEmployeeSubView* owner, Int_RECT area);

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnSelectionChanged(int32_t rowIndex) override;
    bool OnUpdateDBData(DataContList& values) override;
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override {}
    void OnValueChanged(XString, DataCont) override {}
    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }

private:
    XEmployeeSubView* owner_;
};

class EmployeeLogbookSubView : public XSubView {
public:
    EmployeeLogbookSubView(ElementDesc desc, XWindow* owner, Int_RECT area);

    void OnPreCreateWindow() override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnValueChanged(XString name, DataCont v) override;
};
