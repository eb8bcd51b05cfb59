// The general settings page: the keys of section SETTINGS shown by kind,
// the rules between the maintenance options, and the save that corrects,
// applies and writes every key.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/job.h"
#include "game/sim_services.h"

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

// A number field of the settings pages and the values it may hold.
struct NumberField {
    const char* element;
    int page;     // text id of its page's caption (0: none)
    int caption;  // text id of its caption
    double lowest;
    double highest;
    double below;  // what a value below lowest becomes
    double above;  // what a value above highest becomes
};

// Every number field of the settings pages with its range: the one table.
const std::vector<NumberField>& NumberFields();
const NumberField* FindNumberField(const XString& element);

enum class NumberVerdict { Kept, Clamped, Refused };

// The one rule of the number fields: a number in range is kept; a number
// outside is clamped (below lowest to the field's below value, above highest
// to its above value); a text that is no number, and nan or infinity, is refused. An
// empty field reads as 0. value is the number to store (Refused: 0).
NumberVerdict CheckNumber(const NumberField& field, const DataCont& typed, double& value);

// What the rule did to the fields of one save, as message lines.
class NumberReport {
public:
    // Checks the typed value of a field; the number to store, or false when
    // the field is refused.
    bool Check(const NumberField& field, const DataCont& typed, double& value);
    bool Refused() const { return refused_; }
    bool Empty() const { return lines_.empty(); }
    // The box's title and text (the refused fields only, when there are any).
    XString Title() const;
    XString Text() const;

private:
    bool refused_ = false;
    std::vector<XString> lines_;
    std::vector<XString> refusedLines_;
};

// The field's name in messages: its page and its caption.
XString FieldLabel(const NumberField& field);

}  // namespace settings_page

class SettingsSubView : public XSubView {
public:
    SettingsSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~SettingsSubView() override;

    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnGetComboDataDefault(uint32_t elementId, std::vector<ComboRow>& items, bool& flag) override;
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString, DataCont) override {}
    void OnTabChanged(XString, int, int) override {}
    void OnValueChanged(XString name, DataCont v) override;
    void OnElementsCreated() override;
    void OnSelectionChanged(int32_t row) override;
    bool OnDraw(Int_RECT client) override;

    // Reads every key and shows it in its element.
    void LoadSettings();
    // Corrects and writes every value of the page and, once the file holds
    // them, applies them and shows the stored values again; a failed write
    // applies nothing and is told.
    void SaveSettings();

    int32_t ChatterDevice() const { return chatterDevice_; }
    float ChatterLoudness() const { return chatterLoudness_; }

private:
    int32_t ReadInt(const char* element);
    bool ReadFlag(const char* element);
    double ReadDecimal(const char* element);
    // Applies the number rule to every number field of the page: clamped
    // values are put in their fields; false (and a box) when one is refused.
    bool CheckNumberFields(settings_page::NumberReport& report);

    // The sound devices, listed on a thread of their own (opening the sound
    // side takes longer than a frame).
    struct DeviceList {
        bool ok = false;
        std::vector<MusicDriver> devices;
        int32_t current = 0;
    };
    void StartDeviceList();
    // The listed devices into items once the list is done; false before.
    bool TakeDevices(uint32_t id, std::vector<ComboRow>& items);

    XSettingsView* owner_;
    Job<DeviceList> deviceJob_;
    std::optional<DeviceList> devices_;  // once listed
    bool devicesPending_ = false;  // the combo asked before the list was done
    int32_t chatterDevice_ = 1;
    int32_t storedChatter_ = 1;  // the device the file held at the last load
    float chatterLoudness_ = 0.0f;
};
