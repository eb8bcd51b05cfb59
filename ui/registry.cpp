#include "ui/registry.h"

#include <map>
#include <mutex>

#include "ui/binding.h"
#include "ui/element.h"
#include "ui/widgets/button.h"
#include "ui/widgets/button_bar.h"
#include "ui/widgets/tab.h"
#include "ui/widgets/text.h"
#include "ui/widgets/widget_types.h"

namespace {

struct Registry {
    std::map<int, ElementFactory> elements;
    std::map<XString, ModalFactory> modals;
    KeyboardFactory keyboard;
    MapContrFactory mapContr;
    FuelInfoFactory fuelInfo;
    WebSubViewFactory webSubView;
};

Registry& Reg() {
    static Registry r;
    return r;
}

// The toolkit's own widgets; registered on first use so that the static
// libraries keep them.
void EnsureBuiltins() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterButtonTypes();
        RegisterTabType();
        RegisterButtonBarType();
        RegisterTextTypes();
        RegisterDataWidgetTypes();
        RegisterDisplayWidgetTypes();
    });
}

// Stands in for an element type whose class is not registered: draws
// nothing, but keeps its rectangle so it takes only the clicks on itself.
class PlaceholderElement : public XElement {
public:
    using XElement::XElement;
    void Draw(Int_RECT clip) override {
        PlaceIn(clip);
        XElement::Draw(clip);
    }
};

struct TypeInfo {
    int stored;
    int variant;
};

TypeInfo InfoOf(int type) {
    switch (type) {
        case ELEM_STAR_RATING: return {2, VARIANT_NONE};
        case ELEM_RATING: return {1, VARIANT_NONE};
        case ELEM_CHECKBUTT_FULL: return {29, VARIANT_FULL_CHECK};
        case ELEM_TEXT_BOLD: return {32, VARIANT_BOLD_TEXT};
        case ELEM_BIG_FONT_BUTTON: return {34, VARIANT_BIG_FONT};
        case ELEM_FIXED_LIST: return {24, VARIANT_FIXED_LIST};
        case ELEM_MAP: return {21, VARIANT_MAP_1};
        case ELEM_EMPL_MAP: return {31, VARIANT_MAP_2};
        default: return {type, VARIANT_NONE};
    }
}

}  // namespace

void RegisterElementType(int type, ElementFactory f) { Reg().elements[type] = std::move(f); }
void RegisterModalType(XString type, ModalFactory f) { Reg().modals[type] = std::move(f); }
void RegisterKeyboard(KeyboardFactory f) { Reg().keyboard = std::move(f); }
void RegisterMapContrView(MapContrFactory f) { Reg().mapContr = std::move(f); }
void RegisterMapFuelInfo(FuelInfoFactory f) { Reg().fuelInfo = std::move(f); }
void RegisterWebSubView(WebSubViewFactory f) { Reg().webSubView = std::move(f); }

ElementFactory FindElementFactory(int type) {
    EnsureBuiltins();
    auto it = Reg().elements.find(type);
    return it == Reg().elements.end() ? ElementFactory() : it->second;
}

ModalFactory FindModalFactory(const XString& type) {
    auto it = Reg().modals.find(type);
    return it == Reg().modals.end() ? ModalFactory() : it->second;
}

KeyboardFactory FindKeyboardFactory() { return Reg().keyboard; }
MapContrFactory FindMapContrFactory() { return Reg().mapContr; }
FuelInfoFactory FindFuelInfoFactory() { return Reg().fuelInfo; }
WebSubViewFactory FindWebSubViewFactory() { return Reg().webSubView; }

XElement* BuildElement(const ElementDesc& d, XWindow* owner, Int_RECT area) {
    TypeInfo info = InfoOf(d.type);
    if (ElementFactory f = FindElementFactory(d.type)) {
        if (XElement* e = f(d, owner, area, info.variant)) return e;
    }
    auto* e = new PlaceholderElement(d, owner, area, info.stored);
    e->PlaceIn(area);
    return e;
}
