// Element and dialog registries: which class builds an element type or a
// dialog type name.
#pragma once

#include <functional>

#include "ui/element_desc.h"

class XElement;
class XWindow;
class XSubView;

// Variant passed to element factories.
enum ElementVariant : int {
    VARIANT_NONE = 0,
    VARIANT_FULL_CHECK = 1,
    VARIANT_BOLD_TEXT = 2,
    VARIANT_BIG_FONT = 3,
    VARIANT_FIXED_LIST = 4,
    VARIANT_MAP_1 = 5,
    VARIANT_MAP_2 = 6,
};

using ElementFactory = std::function<XElement*(ElementDesc, XWindow*, Int_RECT, int variant)>;
using ModalFactory =
    std::function<XSubView*(XWindow* owner, Int_RECT area, ModalResultCallback, DataCont v[5])>;
// Keyboard for a memo (offset) or an edit (offset < 0 means the edit form).
using KeyboardFactory = std::function<XSubView*(XWindow* owner, Int_RECT area, int offset,
                                                ModalResultCallback, XElement* target,
                                                bool notepad, bool memoForm)>;
using MapContrFactory = std::function<XSubView*(XWindow* owner, Int_RECT area, const route& r)>;
using FuelInfoFactory = std::function<XSubView*(XWindow* parent, Int_RECT area, int value)>;
using WebSubViewFactory = std::function<XWindow*(ElementDesc, XWindow*, Int_RECT)>;

void RegisterElementType(int type, ElementFactory f);
void RegisterModalType(XString type, ModalFactory f);
void RegisterKeyboard(KeyboardFactory f);
void RegisterMapContrView(MapContrFactory f);
void RegisterMapFuelInfo(FuelInfoFactory f);
void RegisterWebSubView(WebSubViewFactory f);

// Lookups; an empty function when nothing is registered.
ElementFactory FindElementFactory(int type);
ModalFactory FindModalFactory(const XString& type);
KeyboardFactory FindKeyboardFactory();
MapContrFactory FindMapContrFactory();
FuelInfoFactory FindFuelInfoFactory();
WebSubViewFactory FindWebSubViewFactory();

// Builds the element of a record through the registry: the stored type and
// variant of the type code; a plain XElement when no class is registered.
XElement* BuildElement(const ElementDesc& d, XWindow* owner, Int_RECT area);
