// The emergency scene page of the settings window: the objects assigned to
// the emergency scene, a picker of the emergency folder's objects, and the
// scene staged around the aircraft for a try.
#pragma once

#include <cstdint>

#include "ui/subview.h"

class XSettingsView;
class EmergencySubView;

// The picker: the catalogued objects of the emergency folder.
class EmergencyObjToAddSubView : public XSubView {
public:
    EmergencyObjToAddSubView(ElementDesc desc, EmergencySubView* parent, Int_RECT area, XSettingsView* owner);
    ~EmergencyObjToAddSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    // Read first when the page's first read finishes.
    void OnPreCreateWindow() override {}
    void OnElementsCreated() override {}

private:
    EmergencySubView* parent_;
    XSettingsView* owner_;
};

class EmergencySubView : public XSubView {
public:
    EmergencySubView(ElementDesc desc, XSettingsView* owner, Int_RECT area);
    ~EmergencySubView() override = default;

    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    // Every read of the page's rows is followed by one of the picker's.
    void OnReadFinished(int rows) override;
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;

    EmergencyObjToAddSubView* Picker() const { return picker_; }
    // Assigns the picker's object to the scene (offsets and rotation 0).
    void AssignPickedObject();
    // Removes the selected assignment.
    void RemoveAssignment();
    // Stages the scene, or removes it when staged; notice 979/980 when it fails.
    void TestScene();

private:
    XSettingsView* owner_;
    EmergencyObjToAddSubView* picker_ = nullptr;
};
