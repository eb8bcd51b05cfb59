#include "plugin/window_classes.h"

#include "game/worker_callbacks.h"
#include "online/multiplayer_chat.h"
#include "online/restore_view.h"
#include "plugin/window_registry.h"
#include "views/company/airline_views.h"
#include "views/dialogs/first_company_screen.h"
#include "views/dialogs/initial_load_screen.h"
#include "views/dialogs/notice_windows.h"
#include "views/dialogs/splash_screen.h"
#include "views/employees/employee_dialogs.h"
#include "views/employees/employee_hiring.h"
#include "views/employees/employee_window.h"
#include "ui/registry.h"
#include "views/map/map_view.h"
#include "views/settings/settings_view.h"
#include "views/settings/custom_mission_window.h"
#include "views/settings/notepad_view.h"
#include "views/settings/support_window.h"
#include "views/tablet/airplane_choice.h"
#include "views/tablet/ferry_flight.h"
#include "views/tablet/relocate_aircraft.h"
#include "views/tablet/flight_shedule.h"
#include "views/tablet/map_contr_view.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/result_view.h"

namespace {

template <class Window>
void Register(const char* name) {
    RegisterWindowClass(name, [](const WindowDesc& rec, int, uint32_t, const XString&) -> XWindow* {
        return new Window(rec);
    });
}

}  // namespace

void RegisterGameWindowClasses() {
    // Start-up screens; the splash screen's text names its follow-up window.
    Register<XInitialFBOScreen>("SetFBO");
    Register<XInitialFBOScreen>("ForceSetFBO");
    Register<XInitialLoadScreen>("InitLoad");
    // The server copy of the company; handed "SetFBO" when it stands in for
    // the first company screen at start-up, which needs the connection.
    // Asked for otherwise it always opens, and says why while the game
    // server cannot be used.
    RegisterWindowClass("Restore", [](const WindowDesc& rec, int, uint32_t, const XString& asked) -> XWindow* {
        const bool atStartup = asked == "SetFBO";
        if (atStartup && !G_WRAPPER::GetSrvConnection()) return nullptr;
        return new XRestoreView(rec, "Restore", atStartup);
    });
    RegisterWindowClass("SplashScreen", [](const WindowDesc& rec, int, uint32_t, const XString& followUp) -> XWindow* {
        return new XSplashScreen(rec, followUp);
    });
    // Notice windows.
    Register<XPatchnotesWindow>("Patchnotes");
    Register<XPatreonView>("Patreon");
    // The other players' airlines; nothing in the game opens it by name yet.
    Register<XAirlineView>("airline_online");
    // The multiplayer chat, under both of its names.
    Register<XMultiplayerChat>("Multiplayer_Chat");
    Register<XMultiplayerChat>("Multiplayer_Users");
    Register<XFailureMessage>("ErrorMsg");
    // The notepad and the support window.
    Register<XNotepadView>("Notepad");
    Register<XSupportWindow>("Support-Window");
    // The mission tablet; a tab or message given at creation stays pending.
    RegisterWindowClass("XTablet", [](const WindowDesc& rec, int, uint32_t tab, const XString&) -> XWindow* {
        return tab ? new XMissionTablet(rec, tab) : new XMissionTablet(rec);
    });
    Register<XFerryFlightWin>("FerryFlight");
    RegisterModalType("FerryInfo", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont*) -> XSubView* {
        return new XFerryFlightView(o, a, std::move(cb));
    });
    RegisterModalType("ResultView", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XMissionResultView(o, a, std::move(cb), v[0].GetUInt());
    });
    // The schedule proposal; the factory knows no opener, so the window has no owner.
    RegisterWindowClass("Shedule", [](const WindowDesc& rec, int, uint32_t, const XString&) -> XWindow* {
        return new XFlightSheduleAuswahl(rec, nullptr);
    });
    RegisterModalType("FlightSchedule", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont*) -> XSubView* {
        return new XFlightSheduleAuswahlSV(o, a, std::move(cb));
    });
    // Nothing opens it yet; the first value is the plane id.
    RegisterModalType("Relocate", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XRelocateAircraft(o, a, std::move(cb), v[0].GetUInt());
    });
    RegisterModalType("ApAuswahl", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XAirplaneAuswahl(o, a, std::move(cb), v[0].GetUInt(), v[1].GetBool(), v[2].GetBool(),
                                    v[3].GetBool());
    });
    // The map window; openers pass mode 0, which it keeps as its owner.
    RegisterWindowClass("XMap", [](const WindowDesc& rec, int mode, uint32_t, const XString&) -> XWindow* {
        return new XMapView(rec, mode);
    });
    // The scene editor.
    Register<XCustomMission>("XCustom");
    // The contract list of a map's route click.
    RegisterMapContrView([](XWindow* owner, Int_RECT area, const route& r) -> XSubView* {
        return new XMapContrView(owner, area, r);
    });
    // The settings window with its pages.
    Register<XSettingsView>("ZOLT-Settings");
    // The employee window and its dialogs; the employee dialogs take the
    // employee id, the offer the requested salary.
    Register<XEmployeeView>("ZOLT-Employee");
    RegisterModalType("HireEmployee", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont*) -> XSubView* {
        return new XHireEmployeesView(o, a, std::move(cb));
    });
    RegisterModalType("EmployeeVacation", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XEmployeeVacation(o, a, std::move(cb), v[0].GetUInt());
    });
    RegisterModalType("EmployeeRaise", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XEmployeeRaise(o, a, std::move(cb), v[0].GetUInt());
    });
    RegisterModalType("EmployeeShool", [](XWindow* o, Int_RECT a, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
        return new XEmployeeShooling(o, a, std::move(cb), v[0].GetUInt());
    });
    RegisterModalType("OfferEmployee", [](XWindow* o, Int_RECT a, ModalResultCallback, DataCont v[5]) -> XSubView* {
        return new XOfferEmployeesView(o, a, v[0].AsDouble());
    });
}
