// What the tablet tests share: the dialog fixture, the tablet's window
// record and rows of a table with every unnamed column 0 or empty.
#pragma once

#include <map>
#include <string>
#include <thread>

#include "plugin/flight_session.h"
#include "views/dialog_fixture.h"
#include "views/tablet/mission_tablet.h"
#include "support/wait_until.h"

namespace dialogtest {

// The shell's rating-type rows come from the flight event table.
class CatalogLink : public Link {
public:
    std::vector<RatingCatalogItem> GetRatingItems() override {
        std::vector<RatingCatalogItem> items;
        for (const FlightEventDef* d = FlightEventDefs(); d->rating_type != 0; ++d)
            items.push_back({d->rating_type, d->reverse != 0, d->for_helicopters != 0, d->text_id, d->helipad != 0,
                             d->max_points});
        return items;
    }
};

class TabletFixture : public DialogTest {
protected:
    // A row of a table: the given columns, every other one 0 or empty.
    static void AddRow(const char* table, const TableFieldDef* def, const std::map<std::string, std::string>& set) {
        std::string names, values;
        for (const TableFieldDef* f = def; f->column; ++f) {
            const std::string col = f->column;
            std::string v = std::string(f->type) == "TEXT" ? "''" : "0";
            if (auto it = set.find(col); it != set.end()) v = it->second;
            names += (names.empty() ? "" : ",") + col;
            values += (values.empty() ? "" : ",") + v;
        }
        Exec(std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + values + ")");
    }
    // Waits until the window's reader thread brought the leg rows and the
    // first row is selected; false when none came.
    static bool WaitForLegRow(XWindow* w) {
        return testsupport::RunUntilReal([w] { return w->GetDBValue("leg_id").GetUInt() != 0; }, [w] {
            w->OnTimer();
            w->SelectRecord(0, false);
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    }
    // Runs frames until a press before the flight has read, built and gone
    // on; false when it did not end.
    static bool FinishPress(XMissionTablet* t) {
        return testsupport::RunUntilReal([t] { return !t->PressPending(); }, [] {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    static WindowDesc Rec() {
        WindowDesc r;
        r.name = "XTablet";
        r.width = 255;
        r.height = 440;
        return r;
    }
};

}  // namespace dialogtest
