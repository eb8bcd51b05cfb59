#include "views/dialogs/dialog_types.h"

#include "ui/registry.h"
#include "views/dialogs/aircraft_lights_view.h"
#include "views/dialogs/airplane_check_view.h"
#include "views/dialogs/buy_airplane_view.h"
#include "views/dialogs/ferry_message_box.h"
#include "views/dialogs/file_dialogs.h"
#include "views/dialogs/get_loan_view.h"
#include "views/dialogs/keyboard_view.h"
#include "views/dialogs/notices.h"
#include "views/dialogs/order_fuel_view.h"
#include "views/dialogs/sell_airplane_view.h"

void RegisterDialogTypes() {
    RegisterModalType("FileDlg", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XFileDlg(o, a, std::move(cb), v[0].GetText(2), v[1].GetText(2), v[2].GetBool());
    });
    RegisterModalType("NewFile", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XNewFile(o, a, std::move(cb), v[0].GetText(2), v[1].GetText(2), v[2].GetBool());
    });
    RegisterModalType("LevelUp", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont*) -> XSubView* {
        return new XLevelUpView(o, a, std::move(cb));
    });
    RegisterModalType("Tutorial", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XTutorialInfo(o, a, std::move(cb), static_cast<int32_t>(v[0].GetUInt()));
    });
    RegisterModalType("NewVersionInfo", [](XWindow* o, Int_RECT a, ModalResultCallback, DataCont*) -> XSubView* {
        return new XNewVersionInfo(o, a);
    });
    RegisterModalType("RestoreInfo", [](XWindow* o, Int_RECT a, ModalResultCallback, DataCont*) -> XSubView* {
        return new XRestoreInfo(o, a);
    });
    RegisterModalType("Patreon", [](XWindow* o, Int_RECT a, ModalResultCallback, DataCont*) -> XSubView* {
        return new XPatreonSubView(o, a);
    });
    RegisterModalType("BrokeView", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont*) -> XSubView* {
        return new XBrokeInfo(o, a, std::move(cb));
    });
    RegisterModalType("FerryMessage", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XFerryMessageBox(o, a, std::move(cb), v[0].GetInt(), v[1].GetUInt(), v[2].GetUInt());
    });
    RegisterModalType("LightsCheck", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XAircraftLightsView(o, a, std::move(cb), v[0].GetUInt());
    });
    RegisterModalType("BuyAPlane", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont*) -> XSubView* {
        return new XBuyAirplaneView(o, a, std::move(cb));
    });
    RegisterModalType("SellAPlane", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XSellAirplaneView(o, a, std::move(cb), v[0].GetUInt(), v[1].GetUInt());
    });
    RegisterModalType("OrderFuel", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XOrderFuel(o, a, std::move(cb), v[0].GetText(2));
    });
    RegisterModalType("GetLoan", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont*) -> XSubView* {
        return new XGetLoan(o, a, std::move(cb));
    });
    RegisterModalType("Inspection", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XAirplaneInspectionView(o, a, std::move(cb), v[0].GetUInt(), v[1].GetUInt(), v[2].GetText(2),
                                           v[3].GetText(2), v[4].GetBool());
    });
    RegisterKeyboard([](XWindow* o, Int_RECT a, int offset, ModalResultCallback cb, XElement* target,
                        bool notepad, bool memoForm) -> XSubView* {
        if (memoForm) return new XKeyboardView(o, a, static_cast<uint32_t>(offset), std::move(cb), target, notepad);
        return new XKeyboardView(o, a, std::move(cb), target, notepad);
    });
}
