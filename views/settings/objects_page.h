// The ramp objects page of the settings window: the catalogued ramp-start
// objects, one placed as a test object in front of the aircraft, turned in
// steps of 15 degrees, and the passenger and cargo scene of a mission type.
#pragma once

#include <cstdint>

#include "ui/subview.h"

class XSettingsView;

namespace objects_page {

// The colour of the rows of the objects a shown scene uses.
inline const Int_COLOR kSceneRowColor{28, 142, 62, 1.0f};
// A rotation stepped by delta whole degrees, kept within 0..359.
int StepRotation(int rotation, int delta);

}  // namespace objects_page

class ObjectsSubView : public XSubView {
public:
    ObjectsSubView(ElementDesc desc, XSettingsView* owner, Int_RECT area);
    // Removes the passenger and cargo objects from the simulator.
    ~ObjectsSubView() override;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

    // Places the passenger and cargo scene of the chosen mission type and
    // colours the rows of the objects it uses.
    void ShowScene(bool flag);
    void TestObject(XString fileName, float rotation);
    // Stores the rotation and shows it on what the simulator shows.
    void UpdateRoation(uint32_t objId, int rotation);
    bool SceneShown() const { return scene_shown_; }

private:
    XSettingsView* owner_;
    bool scene_shown_ = false;
};
