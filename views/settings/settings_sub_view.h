// The general settings page: the keys of section SETTINGS shown by kind,
// the rules between the maintenance options, and the save that corrects,
// applies and writes every key.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/subview.h"

class XSettingsView;

namespace settings_page {

// How a stored text is shown on the page.
enum class Kind { Flag, Integer, Minutes, Decimal };

struct Key {
    const char* element;
    const char* key;  // of section SETTINGS
    Kind kind;
};

// Every element of the page with its key, in the page's order.
const std::vector<Key>& Keys();

// An element or stored value as an integer, a flag or a decimal number,
// whatever type it carries (an empty value gives 0 or false).
int32_t AsInt(const DataCont& v);
bool AsFlag(const DataCont& v);
double AsDecimal(const DataCont& v);
// True for an empty value or a text that is empty or a lone NUL.
bool IsEmptyValue(const DataCont& v);

}  // namespace settings_page

class SettingsSubView : public XSubView {
public:
    SettingsSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~SettingsSubView() override = default;

    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnGetComboDataDefault(uint32_t elementId, std::vector<ComboRow>& items, bool& flag) override;
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString, DataCont) override {}
    void OnTabChanged(XString, int, int) override {}
    void OnValueChanged(XString name, DataCont v) override;
    void OnElementsCreated() override;
    void OnSelectionChanged(int32_t row) override;

    // Reads every key and shows it in its element.
    void LoadSettings();
    // Corrects, applies and writes every value of the page, then shows the
    // stored values again.
    void SaveSettings();

    int32_t ChatterDevice() const { return chatterDevice_; }
    float ChatterLoudness() const { return chatterLoudness_; }

private:
    int32_t ReadInt(const char* element);
    bool ReadFlag(const char* element);
    double ReadDecimal(const char* element);

    XSettingsView* owner_;
    int32_t chatterDevice_ = 1;
    float chatterLoudness_ = 0.0f;
};
