// The custom contract page: the form that follows the mission type, the
// check before a save, the contract made from a template and the exchange
// files, in the stand-in simulator.
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/code_points.h"
#include "support/list_rows.h"
#include "support/filled_text.h"
#include "core/clock.h"
#include "core/file_open.h"
#include "support/statement_gate.h"
#include "core/job.h"
#include "support/open_threads.h"
#include "support/seams.h"
#include "core/paths.h"
#include "game/worker_callbacks.h"
#include "main_window_fixture.h"
#include "ui/widgets/tab.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/custom_contract_view.h"
#include "support/copy_name_edits.h"

namespace {

TEST(CustomContractRules, ExportNameAndIcaoForm) {
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const int64_t at = 1773385546;  // 2026-03-13 07:05:46 UTC
    EXPECT_EQ(customcontract::ExportFileName("Alpine Tour One", at), "cmiss_Alpine_Tou_20260313_070546.xmission");
    EXPECT_EQ(customcontract::ExportFileName("a/../b:c", at), "cmiss_abc_20260313_070546.xmission");
    EXPECT_EQ(customcontract::ExportFileName("", at), "cmiss__20260313_070546.xmission");
    // Ten characters, not bytes; letters beyond ASCII kept as UTF-8, an older
    // Windows-1252 name converted; controls and invisible marks dropped.
    EXPECT_EQ(customcontract::ExportFileName("Z\xC3\xBCrich Tour", at), "cmiss_Z\xC3\xBCrich_Tou_20260313_070546.xmission");
    EXPECT_EQ(customcontract::ExportFileName("Z\xFCrich Tour", at), "cmiss_Z\xC3\xBCrich_Tou_20260313_070546.xmission");
    EXPECT_EQ(customcontract::ExportFileName("\xE6\x9D\xB1\xE4\xBA\xAC", at),
              "cmiss_\xE6\x9D\xB1\xE4\xBA\xAC_20260313_070546.xmission");
    EXPECT_EQ(customcontract::ExportFileName("ab\xE2\x80\xAE" "cd\x81", at), "cmiss_abcd_20260313_070546.xmission");
    // Cut where a character the player sees ends: the accent stays with its
    // letter, or both go.
    EXPECT_EQ(customcontract::ExportFileName("abcdefghie\xCC\x81", at), "cmiss_abcdefghi_20260313_070546.xmission");
    if (saved) setenv("TZ", previous.c_str(), 1); else unsetenv("TZ");
    tzset();

    EXPECT_EQ(customcontract::NormaliseIcao(" ed\tdf\r "), "EDDF");
}

}  // namespace

namespace mainwin {
namespace {

const Int_COLOR kMark(0, 185, 0, 1.0f);

using testsupport::Filled;
using testsupport::Text;
// "<label> must be a whole number from <min> to <max>, not "<given>"."
std::string Range(int label, const std::string& min, const std::string& max, const std::string& given) {
    return Filled(2612159852u, {global_get_text(label), min, max, given});
}
std::string Line(int n) { return Filled(2612159851u, {std::to_string(n)}); }
// The header line of a template file.
const std::string kTemplateHeader =
    "[ts_custom_missions; loc_name; custom_bez; icao_from; icao_to; pax_cnt; payload_weight;req_max_timelimit; "
    "max_timelimit;req_min_timelimit; min_timelimit;req_altitude; altitude;req_overflight; overflight_dest; "
    "poi_bez; ovrfl_loc_name;miss_type_id]\n";

class CustomContracts : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        AddGeneratorTables();
        DatabaseHandler handler;
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_custom_missions);
        }
        Airport(11, "ORIG", 47.0, 8.0);
        Airport(12, "DEST", 47.5, 8.5);
        Airport(13, "NEAR", 47.01, 8.0);
        Airport(14, "ZERO", 0.00005, 10.0);
        Db().Insert(USR_DATA, "ts_scene_locations",
                    {{"loc_id", "4"}, {"loc_name", "'Hut'"}, {"loc_lat", "47.02"}, {"loc_lon", "8.0"}});
        Db().Insert(USR_DATA, "ts_scene_locations",
                    {{"loc_id", "5"}, {"loc_name", "'Lake'"}, {"loc_lat", "47.3"}, {"loc_lon", "8.2"}});
        Db().Insert(USR_DATA, "ts_pois",
                    {{"poi_id", "7"}, {"poi_bez", "'Tower'"}, {"latitude", "47.1"}, {"longitude", "8.1"}});
    }
    void TearDown() override {
        for (const std::string& f : written_) std::filesystem::remove(f);
        MainWindowTest::TearDown();
    }
    void Airport(int id, const std::string& icao, double lat, double lon) {
        Db().Insert(LOC_DATA, "ts_icao_loc",
                    {{"icao_id", std::to_string(id)}, {"icao_nr", "'" + icao + "'"},
                     {"icao_lat", std::to_string(lat)}, {"icao_lon", std::to_string(lon)}});
    }
    void Template(int id, std::map<std::string, std::string> v) {
        v["custom_id"] = std::to_string(id);
        v.emplace("account_id", "1");
        v.emplace("custom_bez", "'Alpine Tour One'");
        v.emplace("miss_type_id", "1");
        v.emplace("icao_from", "'ORIG'");
        v.emplace("icao_to", "'DEST'");
        v.emplace("pax_cnt", "2");
        Db().Insert(USR_DATA, "ts_custom_missions", v);
    }
    CustomContractSubView* Page() {
        Open();
        auto* page = dynamic_cast<CustomContractSubView*>(win_->FindElement("custom_contract", true));
        EXPECT_NE(page, nullptr);
        if (page) {
            page->LoadDBData(false, true);
            EXPECT_TRUE(WaitLoaded({page}));
            EXPECT_TRUE(WaitQuiet(win_));
        }
        return page;
    }
    bool Select(CustomContractSubView* page, int customId) {
        std::vector<DBRow>* rows = page->GetDBRows();
        for (size_t i = 0; rows && i < rows->size(); ++i) {
            if (ValueToDouble(FindCell((*rows)[i], "custom_id")->value) == customId) {
                page->SelectListRow("custom_list", static_cast<int>(i), true);
                return true;
            }
        }
        return false;
    }
    static bool Marked(XWindow* w, const char* name) {
        XElement* e = w->FindElement(name);
        return e && (e->blinkOn || (e->colour.green == 185 && e->colour.red == 0));
    }
    std::string Row(int id) {
        const auto rows = Db().Rows(USR_DATA,
                                    "SELECT account_id, custom_bez, miss_type_id, icao_from, icao_to, loc_id, "
                                    "pax_cnt, payload_weight, req_max_timelimit, max_timelimit, "
                                    "req_min_timelimit, min_timelimit, req_altitude, altitude, req_overflight, "
                                    "overflight_dest, overflight_loc_id, overflight_poi_id FROM ts_custom_missions "
                                    "WHERE custom_id = " + std::to_string(id));
        std::string out;
        if (!rows.empty())
            for (const std::string& c : rows[0]) out += c + "|";
        return out;
    }
    std::string WriteFile(const std::string& name, const std::string& content) {
        const std::string path = global_get_import_path() + name;
        std::ofstream(path, std::ios::binary) << content;
        written_.push_back(path);
        return path;
    }
    // Chooses a file and takes the import's outcome once its job has ended.
    void Import(CustomContractSubView* page, const std::string& path) {
        page->OnImportFileChosen(DataCont(path));
        while (page->ImportRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            page->PollImport();
        }
    }
    std::vector<std::string> written_;
};

// The form's values for a charter from ORIG to DEST with two passengers.
DataContList Form(const std::map<std::string, DataCont>& changes, const std::vector<std::string>& missing = {}) {
    std::map<std::string, DataCont> v = {
        {"custom_bez", DataCont("Tour")},      {"miss_type_id", DataCont(1)},
        {"icao_from", DataCont("ORIG")},       {"icao_to", DataCont("DEST")},
        {"loc_id", DataCont(0)},               {"pax_cnt", DataCont(2.0)},
        {"payload_weight", DataCont(0.0)},     {"req_max_timelimit", DataCont(false)},
        {"max_timelimit", DataCont(0.0)},      {"req_min_timelimit", DataCont(false)},
        {"min_timelimit", DataCont(0.0)},      {"req_altitude", DataCont(false)},
        {"altitude", DataCont(0.0)},           {"req_overflight", DataCont(false)},
        {"overflight_dest", DataCont("")},     {"overflight_loc_id", DataCont(0)},
        {"overflight_poi_id", DataCont(0)},
    };
    for (const auto& [k, c] : changes) v[k] = c;
    DataContList out;
    for (const auto& [k, c] : v) {
        if (std::find(missing.begin(), missing.end(), k) == missing.end()) out.Add(c, k, "");
    }
    return out;
}

// The mission's texts reach the server copy: no edit takes more than its column.
TEST_F(CustomContracts, NoEditTakesMoreThanTheServerCopyHolds) {
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    testsupport::ExpectEditsHoldAtMost(page, {"custom_bez", "icao_from", "icao_to", "overflight_dest"});
}

TEST_F(CustomContracts, SaveCheckRefusesMarksNormalisesAndFillsDefaults) {
    struct Case {
        const char* what;
        std::map<std::string, DataCont> changes;
        std::vector<std::string> missing;
        bool accepted;
        std::string marked;                      // element that blinks
        std::string box;                         // "title|text" of the box
        std::map<std::string, double> numbers;   // values after the check
        std::map<std::string, std::string> texts;
    };
    const std::string unknown = "XXXX: " + T(139);
    const std::vector<Case> cases = {
        {"no name", {{"custom_bez", DataCont("")}}, {}, false, "custom_bez", "", {}, {}},
        {"no type", {{"miss_type_id", DataCont(0)}}, {}, false, "miss_type_id", "", {}, {}},
        {"departure typed loosely", {{"icao_from", DataCont(" orig\t")}}, {}, true, "", "", {}, {{"icao_from", "ORIG"}}},
        {"unknown departure", {{"icao_from", DataCont("xxxx")}}, {}, false, "", T(140) + "|" + unknown, {}, {}},
        {"airport at latitude 0", {{"icao_to", DataCont("ZERO")}}, {}, false, "", T(140) + "|" + T(139), {}, {}},
        {"no destination", {{"icao_to", DataCont("")}}, {}, false, "icao_to", "", {}, {}},
        {"round trip returns home", {{"miss_type_id", DataCont(5)}}, {}, true, "", "", {}, {{"icao_to", "ORIG"}}},
        {"crop dusting at 0", {{"miss_type_id", DataCont(12)}, {"overflight_poi_id", DataCont(7)}}, {}, true, "", "",
         {{"altitude", 35}, {"req_altitude", 1}, {"req_overflight", 1}, {"payload_weight", 20}}, {}},
        {"crop dusting at 80", {{"miss_type_id", DataCont(12)}, {"altitude", DataCont(80.0)},
                                {"req_altitude", DataCont(true)}, {"overflight_poi_id", DataCont(7)}}, {}, true, "",
         "", {{"altitude", 35}}, {}},
        {"crop dusting keeps 40", {{"miss_type_id", DataCont(12)}, {"altitude", DataCont(40.0)},
                                   {"req_altitude", DataCont(true)}, {"req_overflight", DataCont(true)},
                                   {"overflight_poi_id", DataCont(7)}, {"payload_weight", DataCont(5.0)}},
         {}, true, "", "", {{"altitude", 40}, {"payload_weight", 5}}, {}},
        {"skydive without altitude flag", {{"miss_type_id", DataCont(3)}, {"req_altitude", DataCont()}},
         {}, true, "", "", {{"req_altitude", 1}, {"altitude", 8000}}, {{"icao_to", "ORIG"}}},
        {"skydive at 500", {{"miss_type_id", DataCont(4)}, {"req_altitude", DataCont(true)},
                            {"altitude", DataCont(500.0)}}, {}, true, "", "", {{"altitude", 1000}}, {}},
        {"skydive with overflight never set", {{"miss_type_id", DataCont(3)}, {"req_overflight", DataCont()}}, {},
         false,
         "req_overflight", "", {}, {}},
        {"passengers needed", {{"pax_cnt", DataCont(0.0)}}, {}, false, "pax_cnt", "", {}, {}},
        {"payload needed", {{"miss_type_id", DataCont(2)}}, {}, false, "payload_weight", "", {}, {}},
        {"overflight without a point", {{"req_overflight", DataCont(true)}}, {}, false, "overflight_dest", "", {}, {}},
        {"overflight typed loosely", {{"req_overflight", DataCont(true)}, {"overflight_dest", DataCont(" near")}},
         {}, true, "", "", {}, {{"overflight_dest", "NEAR"}}},
        {"scene location 2 km away", {{"icao_to", DataCont("")}, {"loc_id", DataCont(4)}}, {}, false, "",
         T(760) + "|" + T(761), {}, {}},
        {"skydive at that location", {{"miss_type_id", DataCont(3)}, {"icao_to", DataCont("")},
                                      {"loc_id", DataCont(4)}}, {}, true, "", "", {}, {}},
        {"overflight 1 km from the destination", {{"icao_to", DataCont("NEAR")}, {"req_overflight", DataCont(true)},
                                                  {"overflight_dest", DataCont("ORIG")}}, {}, false, "",
         T(760) + "|" + T(761), {}, {}},
        {"huge passenger count", {{"pax_cnt", DataCont("99999999999")}}, {}, false, "pax_cnt",
         Text(2612159860u) + "|" + Range(746, "0", "999", "99999999999"), {}, {}},
        {"passengers in words", {{"pax_cnt", DataCont("two")}}, {}, false, "pax_cnt",
         Text(2612159860u) + "|" + Range(746, "0", "999", "two"), {}, {}},
        {"huge altitude", {{"req_altitude", DataCont(true)}, {"altitude", DataCont(1e12)}}, {}, false, "altitude",
         Text(2612159860u) + "|" + Range(852, "0", "60000", "1000000000000"), {}, {}},
        {"same airport at both ends", {{"icao_to", DataCont(" orig")}}, {}, false, "",
         T(760) + "|" + Text(2612159879u), {}, {}},
        {"cargo with values never set", {{"miss_type_id", DataCont(2)}, {"payload_weight", DataCont(100.0)},
                                         {"req_max_timelimit", DataCont()}, {"loc_id", DataCont()},
                                         {"altitude", DataCont()}}, {}, true, "", "",
         {{"req_max_timelimit", 0}, {"loc_id", 0}, {"altitude", 0}}, {}},
    };
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataContList values = Form(c.changes, c.missing);
        EXPECT_EQ(page->CheckMissionData(values), c.accepted);
        if (!c.marked.empty()) EXPECT_TRUE(Marked(page, c.marked.c_str()));
        const auto box = Box(win_);
        EXPECT_EQ(box.first == "<none>" ? "" : box.first + "|" + box.second, c.box);
        for (const auto& [k, n] : c.numbers) EXPECT_DOUBLE_EQ(ValueToDouble(values.GetValue(k)), n) << k;
        for (const auto& [k, t] : c.texts) EXPECT_EQ(values.GetValue(k).GetString(), t) << k;
        if (c.accepted) EXPECT_EQ(values.GetValue("account_id").GetInt(), 1) << "the account added";
        if (win_->MessageBox()) win_->MessageBox()->OnButtonClicked("ok");
        Frame();
        for (const char* n : {"custom_bez", "miss_type_id", "icao_to", "loc_id", "req_overflight", "pax_cnt",
                              "payload_weight", "overflight_dest", "overflight_poi_id", "overflight_loc_id",
                              "altitude"})
            page->ResetItemColor(n);
    }
}

TEST_F(CustomContracts, TimeLimitsAreReadFromTheForm) {
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    struct Case {
        bool max;
        double maxValue;
        bool min;
        double minValue;
        std::string text;  // "" accepted
    };
    const Case cases[] = {
        {true, 5, false, 0, T(861)}, {true, 6, false, 0, ""}, {false, 0, true, 5, T(862)},
        {true, 6, true, 5, T(862)},  {false, 0, true, 6, ""},
        // Too long is not "too short": the range is named.
        {true, 99999999999.0, false, 0, Range(849, "0", "1440", "99999999999")},
        {false, 0, true, 1441, Range(850, "0", "1440", "1441")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxValue) + " " + std::to_string(c.minValue));
        page->SetElementValue("req_max_timelimit", DataCont(c.max), "");
        page->SetElementValue("max_timelimit", DataCont(c.maxValue), "");
        page->SetElementValue("req_min_timelimit", DataCont(c.min), "");
        page->SetElementValue("min_timelimit", DataCont(c.minValue), "");
        DataContList values = Form({});
        EXPECT_EQ(page->CheckMissionData(values), c.text.empty());
        EXPECT_EQ(Box(win_).second, c.text.empty() ? "" : c.text);
        if (win_->MessageBox()) win_->MessageBox()->OnButtonClicked("ok");
        Frame();
    }
}

TEST_F(CustomContracts, FormFollowsTypeDestinationAndExclusiveChoices) {
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    std::vector<ComboRow> types;
    page->OnGetComboData(1111, types);
    std::vector<int> ids;
    for (const ComboRow& r : types) ids.push_back(r.value);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5, 12}));
    EXPECT_EQ(types.back().text, T(893));

    page->SetElementValue("pax_cnt", DataCont(3), "");
    page->OnComboSelected("miss_type_id", DataCont(12));
    EXPECT_TRUE(page->GetElementValue("req_overflight").GetBool());
    EXPECT_TRUE(page->GetElementValue("req_altitude").GetBool());
    EXPECT_EQ(ValueToDouble(page->GetElementValue("altitude")), 35.0);
    EXPECT_EQ(ValueToDouble(page->GetElementValue("payload_weight")), 50.0);
    EXPECT_EQ(ValueToDouble(page->GetElementValue("pax_cnt")), 0.0);
    EXPECT_TRUE(page->FindElement("pax_cnt")->IsDisabled());
    EXPECT_EQ(page->FindElement("req_overflight")->caption, T(894));

    page->SetElementValue("icao_to", DataCont("DEST"), "");
    page->OnComboSelected("loc_id", DataCont(4));
    EXPECT_EQ(page->GetElementValue("icao_to").GetText(0), "");
    EXPECT_TRUE(page->FindElement("icao_to")->IsDisabled());
    page->OnComboSelected("loc_id", DataCont(0));
    EXPECT_FALSE(page->FindElement("icao_to")->IsDisabled());

    page->SetElementValue("req_max_timelimit", DataCont(true), "");
    page->SetElementValue("max_timelimit", DataCont(30), "");
    page->OnValueChanged("req_min_timelimit", DataCont(true));
    EXPECT_FALSE(page->GetElementValue("req_max_timelimit").GetBool());
    EXPECT_EQ(page->GetElementValue("max_timelimit").GetText(0), "");
    EXPECT_TRUE(page->FindElement("max_timelimit")->IsDisabled());

    page->SetElementValue("overflight_loc_id", DataCont(5), "");
    page->SetElementValue("overflight_poi_id", DataCont(7), "");
    page->OnValueChanged("overflight_dest", DataCont("EDDF"));
    EXPECT_EQ(ValueToDouble(page->GetElementValue("overflight_loc_id")), 0.0);
    EXPECT_EQ(ValueToDouble(page->GetElementValue("overflight_poi_id")), 0.0);
}

// The player fills the form and saves it with the record buttons: the
// check runs on what the toolkit writes.
TEST_F(CustomContracts, SavedFormIsCheckedAndWritten) {
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    page->ReloadComboData("miss_type_id");
    page->SetElementValue("custom_bez", DataCont("Lake run"), "");
    page->SetElementValue("miss_type_id", DataCont(1), "");
    page->SetElementValue("icao_from", DataCont("orig "), "");
    page->SetElementValue("icao_to", DataCont("xxxx"), "");
    page->SetElementValue("pax_cnt", DataCont(3), "");
    page->InsertRecord();
    EXPECT_EQ(Box(win_).second, "XXXX: " + T(139));
    EXPECT_EQ(Db().One(USR_DATA, "SELECT COUNT(*) FROM ts_custom_missions"), "0");
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();

    page->SetElementValue("icao_to", DataCont("dest"), "");
    page->InsertRecord();
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Row(1), "1|Lake run|1|ORIG|DEST|0|3|0|0|0|0|0|0|0|0||0|0|");
}

TEST_F(CustomContracts, TheListShowsTheAccountsTemplatesOnTheirPage) {
    Template(5, {{"loc_id", "4"}, {"payload_weight", "120"}});
    Template(6, {{"custom_bez", "'Lake Run'"}, {"icao_to", "'NEAR'"}});
    Template(7, {{"account_id", "2"}, {"custom_bez", "'Other'"}});  // another account's
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    auto* tab = dynamic_cast<XTab*>(win_->FindElement("main_tab"));
    ASSERT_NE(tab, nullptr);
    tab->SelectPage(2);
    auto* list = dynamic_cast<XList*>(page->FindElement("custom_list"));
    ASSERT_NE(list, nullptr);
    // The location by its name; the second template has none.
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"Alpine Tour One | TYPE_1 | ORIG | DEST | Hut | 2 | 120 | 0 | 0 | 0 | 0",
                                        "Lake Run | TYPE_1 | ORIG | NEAR | 2 | 0 | 0 | 0 | 0 | 0"}));
}

TEST_F(CustomContracts, GenerateMakesAContractFromTheSelectedTemplate) {
    Template(5, {});
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    page->ClearElements(false);
    page->OnButtonClicked("generate_miss");  // nothing selected
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions"), "0");
    EXPECT_EQ(Box(win_).first, "<none>");

    page->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({page}));
    ASSERT_TRUE(Select(page, 5));
    page->OnButtonClicked("generate_miss");
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT custom_id || '/' || status || '/' || icao_from FROM tb_missions"),
              "5/1/ORIG");
    EXPECT_EQ(Box(win_).first, T(889));
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();

    // While a reader holds the database the contract is not made anew, and
    // the player is told to press again.
    {
        HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        page->OnButtonClicked("generate_miss");
        EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText))));
    }
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT custom_id || '/' || status || '/' || icao_from FROM tb_missions"),
              "5/1/ORIG");
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();

    // A new offer refused after the old one's deletion leaves the old one:
    // both are one unit of work, and the refusal is told.
    const std::string offers = Db().Dump(GAME_DATA);
    Db().Exec(GAME_DATA,
              "CREATE TRIGGER refuse BEFORE INSERT ON tb_missions BEGIN SELECT RAISE(ABORT, 'injected'); END");
    page->OnButtonClicked("generate_miss");
    EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kFailedText))));
    Db().Exec(GAME_DATA, "DROP TRIGGER refuse");
    EXPECT_EQ(Db().Dump(GAME_DATA), offers);
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();
    // The same press then replaces it.
    page->OnButtonClicked("generate_miss");
    EXPECT_EQ(Box(win_).first, T(889));
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT custom_id || '/' || status || '/' || icao_from FROM tb_missions"),
              "5/1/ORIG");
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();

    // While a pass runs the button is locked; the next check after it frees
    // it. The page is drawn while it is shown.
    auto* tab = dynamic_cast<XTab*>(win_->FindElement("main_tab"));
    ASSERT_NE(tab, nullptr);
    tab->SelectPage(2);
    Frame();
    G_WRAPPER::SetMissionGeneratorRunning();
    AdvanceClock(2.6);
    Frame();
    EXPECT_TRUE(page->FindElement("generate_miss")->IsDisabled());
    G_WRAPPER::ClearMissionGeneratorRunning();
    AdvanceClock(1.0);
    Frame();
    EXPECT_TRUE(page->FindElement("generate_miss")->IsDisabled()) << "checked every 2.5 s";
    AdvanceClock(1.6);
    Frame();
    EXPECT_FALSE(page->FindElement("generate_miss")->IsDisabled());
}

TEST_F(CustomContracts, ExportAndImportGiveBackTheTemplate) {
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    zclock::SetWallSecondsForTest(1773385546);
    Template(5, {{"req_altitude", "1"}, {"altitude", "3000"}, {"req_overflight", "1"},
                 {"overflight_poi_id", "7"}, {"overflight_loc_id", "5"}, {"max_timelimit", "0"}});
    // A jump as the form stores it: it returns to its departure.
    Template(6, {{"custom_bez", "'Hut run'"}, {"icao_to", "'ORIG'"}, {"loc_id", "4"}, {"miss_type_id", "3"}});
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);

    // Nothing selected: refused, no file.
    page->ClearElements(false);
    page->OnButtonClicked("export_scene");
    EXPECT_EQ(Box(win_), std::make_pair(T(797), T(798)));
    const std::string file = global_get_export_path() + "cmiss_Alpine_Tou_20260313_070546.xmission";
    EXPECT_FALSE(std::filesystem::exists(file));
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();

    page->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({page}));
    ASSERT_TRUE(Select(page, 5));
    page->OnButtonClicked("export_scene");
    written_.push_back(file);
    std::string expectedText = T(796);
    expectedText.replace(expectedText.find("#?"), 2, file);
    EXPECT_EQ(Box(win_), std::make_pair(T(795), expectedText));
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();
    std::stringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    EXPECT_EQ(content.str(),
              "[ts_custom_missions; loc_name; custom_bez; icao_from; icao_to; pax_cnt; payload_weight;"
              "req_max_timelimit; max_timelimit;req_min_timelimit; min_timelimit;req_altitude; altitude;"
              "req_overflight; overflight_dest; poi_bez; ovrfl_loc_name;miss_type_id]\n"
              ";Alpine Tour One;ORIG;DEST;2;0;0;0;0;0;1;3000;1;;Tower;Lake;1\n");

    // The same template again in the same second: a new whole file, the
    // first one unchanged; no temporary file is left.
    XString again;
    ASSERT_TRUE(page->ExportScenes(again));
    written_.push_back(again);
    EXPECT_EQ(std::filesystem::path(std::string(again)).filename(), "cmiss_Alpine_Tou_20260313_070546_2.xmission");
    std::stringstream firstText, againText;
    firstText << std::ifstream(file, std::ios::binary).rdbuf();
    againText << std::ifstream(std::string(again), std::ios::binary).rdbuf();
    EXPECT_EQ(firstText.str(), content.str());
    EXPECT_EQ(againText.str(), content.str());
    for (const auto& e : std::filesystem::directory_iterator(global_get_export_path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();

    // The file is read and its template written on the import's job: the
    // choice returns while the job's first statement is held.
    {
        testsupport::StatementGate gate;
        page->OnImportFileChosen(DataCont(file));
        testsupport::RunUntilReal([&gate] { return gate.Held() != 0; },
                                  [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
        EXPECT_EQ(gate.Held(), 1);
        EXPECT_TRUE(page->ImportRunning());
        gate.Open();
        while (page->ImportRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            page->PollImport();
        }
        gate.Stop();
        for (const std::string& sql : gate.OnTestThread()) EXPECT_EQ(sql.find("INSERT"), std::string::npos) << sql;
    }
    EXPECT_EQ(Row(7), Row(5)) << "a new template, names resolved to ids";
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(page->GetDBRows()->size(), 3u) << "reloaded";
    EXPECT_EQ(Box(win_), std::make_pair(T(810), Filled(2612118463u, {"1"})));
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();

    // A scene-location destination travels by its name.
    ASSERT_TRUE(Select(page, 6));
    XString second;
    ASSERT_TRUE(page->ExportScenes(second));
    written_.push_back(second);
    Import(page, second);
    EXPECT_EQ(Row(8), Row(6));
    EXPECT_EQ(Db().One(USR_DATA, "SELECT loc_id FROM ts_custom_missions WHERE custom_id = 8"), "4");

    zclock::UseSystemClocks();
    if (saved) setenv("TZ", previous.c_str(), 1); else unsetenv("TZ");
    tzset();
}

// Every template comes back from its own file as it was, whatever its name
// and the names of the locations and the point it uses hold.
TEST_F(CustomContracts, EveryTemplateComesBackWhole) {
    const std::string names[] = {
        "Alps; day 1", "Tour [B]", "[B]", "Gate [A", "x]", "\"Lookout\"", "\"a\"\"b\"", "say \"hi\"", "it's",
        "  Lake  ", " lead", "trail ", "Z\xC3\xBCrich", "\xE6\x9D\xB1\xE4\xBA\xAC; [\xC3\xA9t\xC3\xA9] \"",
    };
    auto sql = [](const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
        return out + "'";
    };
    int id = 100;
    for (const std::string& name : names) {
        ++id;
        const std::string n = std::to_string(id);
        Db().Insert(USR_DATA, "ts_scene_locations",
                    {{"loc_id", n}, {"loc_name", sql(name)}, {"loc_lat", "47.2"}, {"loc_lon", "8.2"}});
        Db().Insert(USR_DATA, "ts_pois", {{"poi_id", n}, {"poi_bez", sql(name)}, {"latitude", "47.1"}, {"longitude", "8.1"}});
        // An overflight of the point and the location, and a jump to the location.
        Template(id, {{"custom_bez", sql(name)}, {"req_overflight", "1"}, {"overflight_poi_id", n},
                      {"overflight_loc_id", n}});
        Template(id + 100, {{"custom_bez", sql(name)}, {"icao_to", "'ORIG'"}, {"loc_id", n}, {"miss_type_id", "3"}});
    }
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    int next = id + 101;
    for (int t = 101; t <= id + 100; ++t) {
        if (t > id && t <= 200) continue;
        SCOPED_TRACE(Row(t));
        ASSERT_TRUE(Select(page, t));
        XString path;
        ASSERT_TRUE(page->ExportScenes(path));
        written_.push_back(path);
        Import(page, path);
        EXPECT_EQ(Box(win_), std::make_pair(T(810), Filled(2612118463u, {"1"})));
        if (win_->MessageBox()) win_->MessageBox()->OnButtonClicked("ok");
        Frame();
        EXPECT_EQ(Row(next++), Row(t));
        ASSERT_TRUE(WaitLoaded({page}));
    }
}

TEST_F(CustomContracts, ImportRefusesBadFilesWholeAndGivesEachRowItsId) {
    const std::string header = kTemplateHeader;
    Template(3, {});
    // Stored by an import that took a zero-width space into its code.
    Airport(15, "TW\xE2\x80\x8BIN", 47.6, 8.6);
    Airport(16, "SO\xC2\xAD" "FT", 47.7, 8.7);
    CustomContractSubView* page = Page();
    ASSERT_NE(page, nullptr);
    const std::string before = Db().Dump(USR_DATA);
    struct Case {
        const char* what;
        std::string content;
        std::string box;  // "title|text"
    };
    const std::string good = ";A;ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n";
    const std::string refusedBox = T(808) + "|";
    const std::vector<Case> refused = {
        {"unknown point", header + ";A;ORIG;DEST;1;0;0;0;0;0;0;0;1;;Castle;;1\n",
         refusedBox + Line(2) + T(866) + "Castle"},
        {"unknown location", header + "Cave;A;ORIG;;1;0;0;0;0;0;0;0;0;;;;1\n", refusedBox + Line(2) + T(809) + "Cave"},
        {"unknown overflight location", header + ";A;ORIG;DEST;1;0;0;0;0;0;0;0;1;;;Cave;1\n",
         refusedBox + Line(2) + T(809) + "Cave"},
        {"unknown departure", header + ";A;QQQQ;DEST;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + "QQQQ: " + T(139)},
        {"unknown type", header + ";A;ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;14\n", refusedBox + Line(2) + T(48) + ": 14"},
        {"a type that is no whole number", header + ";A;ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1.5\n",
         refusedBox + Line(2) + T(48) + ": 1.5"},
        {"a good row, then a bad one", header + good + ";B;ORIG;XX;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(3) + "XX: " + T(139)},
        {"another table only", "[ts_other; a; b]\n1;2\n", refusedBox + Text(2612118464u)},
        {"an empty file", "", refusedBox + Text(2612118464u)},
        {"a name of invisible characters", header + ";\xE2\x80\x8B\xC2\xA0\xE2\x80\xAE;ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Text(2612159871u)},
        // An airport code with what no player sees in it binds to no
        // airport, not even to one stored with it; it is spelled.
        {"a no-break space inside the departure", header + ";A;OR\xC2\xA0IG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Filled(2612280201u, {"icao_from", "OR<U+00A0>IG"})},
        {"a zero-width space in a destination stored with it", header + ";A;ORIG;TW\xE2\x80\x8BIN;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Filled(2612280201u, {"icao_to", "TW<U+200B>IN"})},
        {"a right-to-left override after the overflight airport",
         header + good + ";B;ORIG;DEST;1;0;0;0;0;0;0;0;1;\"NEAR\xE2\x80\xAE\";;;1\n",
         refusedBox + Line(3) + Filled(2612280201u, {"overflight_dest", "NEAR<U+202E>"})},
        // Characters Unicode lets be ignored, whatever the faces draw of them.
        {"a soft hyphen in a destination stored with it", header + ";A;ORIG;SO\xC2\xAD" "FT;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Filled(2612280201u, {"icao_to", "SO<U+00AD>FT"})},
        {"a Mongolian vowel separator after the departure", header + ";A;ORIG\xE1\xA0\x8E;DEST;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Filled(2612280201u, {"icao_from", "ORIG<U+180E>"})},
        // The save check of the form, on every row.
        {"negative passengers", header + ";A;ORIG;DEST;-5;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Range(746, "0", "999", "-5")},
        {"passengers too many to hold", header + ";A;ORIG;DEST;1e12;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Range(746, "0", "999", "1e12")},
        {"passengers in words", header + ";A;ORIG;DEST;many;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Range(746, "0", "999", "many")},
        {"no passengers on a passenger job", header + ";A;ORIG;DEST;0;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Text(2612159876u)},
        {"no destination", header + ";A;ORIG;;1;0;0;0;0;0;0;0;0;;;;1\n", refusedBox + Line(2) + Text(2612159874u)},
        {"one airport at both ends", header + ";A;ORIG;orig;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Text(2612159879u)},
        {"a one-minute time limit", header + ";A;ORIG;DEST;1;0;1;1;0;0;0;0;0;;;;1\n", refusedBox + Line(2) + T(861)},
        {"a time limit of years", header + ";A;ORIG;DEST;1;0;1;99999999999;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Range(849, "0", "1440", "99999999999")},
        {"no name", header + ";;ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n", refusedBox + Line(2) + Text(2612159871u)},
        {"a name of blanks", header + ";   ;ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n", refusedBox + Line(2) + Text(2612159871u)},
        {"a name too long", header + ";" + std::string(201, 'n') + ";ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Filled(2612159855u, {"custom_bez", "200"})},
        {"cargo without payload", header + ";A;ORIG;DEST;0;0;0;0;0;0;0;0;0;;;;2\n",
         refusedBox + Line(2) + Text(2612159877u)},
        {"a short line keeps nothing of the line before", header + good + ";B;ORIG;DEST;2\n",
         refusedBox + Line(3) + Text(2612159864u)},
        {"a misspelt column", std::string(header).replace(header.find("pax_cnt"), 7, "pax_cnd") + good,
         refusedBox + Line(2) + Filled(2612159863u, {"pax_cnt"})},
        // Lines the reader cannot read whole.
        {"a field past the columns", header + ";A;ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1;9\n",
         refusedBox + Line(2) + Filled(2612181862u, {"9"})},
        {"a quote with text after it", header + ";\"A;B\" C;ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n",
         refusedBox + Line(2) + Filled(2612181861u, {"\"A;B\" C"})},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Import(page, WriteFile("bad.xmission", c.content));
        const auto box = Box(win_);
        EXPECT_EQ(box.first == "<none>" ? "" : box.first + "|" + box.second, c.box);
        EXPECT_EQ(Db().Dump(USR_DATA), before);
        if (win_->MessageBox()) win_->MessageBox()->OnButtonClicked("ok");
        Frame();
    }

    // Two data lines, blanks around the values: two templates, two ids.
    Import(page, WriteFile(
        "two.xmission", header + ";One; orig ;dest; 12 ;0;0;0;0;0;0;0;0;;;;1\nHut;Two;ORIG;;3;0;0;0;0;0;0;0;0;;;;3\n"));
    EXPECT_EQ(Db().List(USR_DATA, "SELECT custom_id || ':' || custom_bez || ':' || icao_from || ':' || pax_cnt || ':' "
                                  "|| loc_id FROM ts_custom_missions WHERE custom_id > 3 ORDER BY 1"),
              "4:One:ORIG:12:0,5:Two:ORIG:3:4");

    // The form's corrections apply too: an altitude below 1000 is raised.
    Import(page, WriteFile("low.xmission", header + ";Low;ORIG;DEST;1;0;0;0;0;0;1;500;0;;;;1\n"));
    EXPECT_EQ(Db().One(USR_DATA, "SELECT req_altitude || ':' || altitude FROM ts_custom_missions WHERE custom_id = 6"),
              "1:1000");

    // A location stored under its older Windows-1252 name is found by the
    // file's own bytes.
    Db().Insert(USR_DATA, "ts_scene_locations",
                {{"loc_id", "9"}, {"loc_name", "'Alph\xFCtte'"}, {"loc_lat", "47.05"}, {"loc_lon", "8.05"}});
    Import(page, WriteFile("old.xmission", header + "Alph\xFCtte;Old;ORIG;;1;0;0;0;0;0;0;0;0;;;;3\n"));
    EXPECT_EQ(Db().One(USR_DATA, "SELECT loc_id FROM ts_custom_missions WHERE custom_bez = 'Old'"), "9");
    // And one under a name the player cannot tell from the file's.
    Db().Insert(USR_DATA, "ts_scene_locations",
                {{"loc_id", "2147483650"}, {"loc_name", "'Ridge'"}, {"loc_lat", "47.05"}, {"loc_lon", "8.05"}});
    Import(page, WriteFile("alike.xmission", header + "Ridge\xE2\x80\x8D\xC2\xA0;Alike;ORIG;;1;0;0;0;0;0;0;0;0;;;;3\n"));
    EXPECT_EQ(Db().One(USR_DATA, "SELECT loc_id FROM ts_custom_missions WHERE custom_bez = 'Alike'"), "2147483650");
}

// A name binds to a stored one only where the player cannot tell them
// apart: exactly, or by the look-alike key where exactly one stored name has
// it. A flag of another subdivision, the black flag alone, a private-use
// character, one the game draws as the replacement mark, a character newer
// than the library, a key two stored names share or a name stored twice
// exactly refuse the template as an unknown name does; an object
// replacement character, which some face draws as nothing, binds.
TEST_F(CustomContracts, ANameBindsOnlyToTheOneStoredNameItCannotBeToldFrom) {
    using testsupport::Flag;
    using testsupport::Utf8;
    const std::string header = kTemplateHeader;
    const std::pair<int, std::string> locations[] = {
        {20, "Inn " + Flag("gbwls")}, {21, "Harp"}, {22, "Pub" + Utf8({0xA0})}, {23, "Pub" + Utf8({0x200D})},
        {24, "Hut"}, {25, "Hut"}, {26, "Han" + Utf8({0x115F})}};
    for (const auto& [id, name] : locations)
        Db().Insert(USR_DATA, "ts_scene_locations",
                    {{"loc_id", std::to_string(id)},
                     {"loc_name", "'" + name + "'"},
                     {"loc_lat", "47.05"},
                     {"loc_lon", "8.05"}});
    const std::string before = Db().Dump(USR_DATA);
    // A jump to the location; an overflight of the point.
    auto jump = [&](const std::string& name) { return header + name + ";J;ORIG;;1;0;0;0;0;0;0;0;0;;;;3\n"; };
    auto over = [&](const std::string& name) {
        return header + ";O;ORIG;DEST;1;0;0;0;0;0;0;0;1;;" + name + ";;1\n";
    };
    const struct {
        const char* what;
        std::string file, refused;
    } refused[] = {
        {"another subdivision's flag", jump("Inn " + Flag("gbsct")), T(809) + "Inn " + Flag("gbsct")},
        {"England's flag", jump("Inn " + Flag("gbeng")), T(809) + "Inn " + Flag("gbeng")},
        {"the black flag alone", jump("Inn " + Flag()), T(809) + "Inn " + Flag()},
        {"a character newer than the library", jump("Harp" + Utf8({0x1FA89})),
         T(809) + "Harp" + Utf8({0x1FA89})},
        {"a private-use character", jump("Harp" + Utf8({0xE000})), T(809) + "Harp" + Utf8({0xE000})},
        {"a Hangul filler the game draws as a box", jump("Han"), T(809) + "Han"},
        {"two stored look-alikes", jump("Pub"), T(809) + "Pub"},
        {"two stored under exactly the name", jump("Hut"), T(809) + "Hut"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const customcontract::ImportOutcome out = customcontract::ImportFile(WriteFile("alike.xmission", c.file), 1);
        EXPECT_EQ(out.result, customcontract::ImportOutcome::Refused);
        EXPECT_EQ(std::string(out.reason), Line(2) + c.refused);
        EXPECT_EQ(Db().Dump(USR_DATA), before);
    }
    const struct {
        std::string file;
        const char* column;
        const char* id;
    } bound[] = {
        {jump("Inn " + Flag("gbwls")), "loc_id", "20"},
        {jump("Harp" + Utf8({0xFE0F, 0x200B})), "loc_id", "21"},
        {jump("Pub" + Utf8({0xA0})), "loc_id", "22"},
        {over("Tower" + Utf8({0x200D})), "overflight_poi_id", "7"},
        {over("Tower" + Utf8({0xFFFC})), "overflight_poi_id", "7"},
    };
    for (const auto& b : bound) {
        SCOPED_TRACE(b.file);
        const customcontract::ImportOutcome out = customcontract::ImportFile(WriteFile("alike.xmission", b.file), 1);
        EXPECT_EQ(out.result, customcontract::ImportOutcome::Imported) << out.reason;
        EXPECT_EQ(Db().One(USR_DATA, std::string("SELECT ") + b.column +
                                         " FROM ts_custom_missions ORDER BY custom_id DESC LIMIT 1"),
                  b.id);
    }
}

// A template's name written over two lines is refused at its first line,
// not read as two templates.
TEST_F(CustomContracts, ANameOverTwoLinesIsRefusedAtItsFirst) {
    const std::string file = kTemplateHeader + ";\"Alpine\nTour\";ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n";
    const std::string before = Db().Dump(USR_DATA);
    const customcontract::ImportOutcome out = customcontract::ImportFile(WriteFile("lines.xmission", file), 1);
    EXPECT_EQ(out.result, customcontract::ImportOutcome::Refused);
    EXPECT_EQ(std::string(out.reason), Line(2) + Filled(2612181860u, {"\"Alpine"}));
    EXPECT_EQ(Db().Dump(USR_DATA), before);
}

// An import that cannot end as a whole writes nothing: one that needs more
// ids than are left is refused before its first row, and one whose job is
// dropped while it writes (the page closed, the plug-in stopped) ends at
// the next row and rolls back.
TEST_F(CustomContracts, AnImportThatCannotEndWritesNothing) {
    const std::string header = kTemplateHeader;
    std::string two = header;
    for (int i = 0; i < 2; ++i) two += ";T" + std::to_string(i) + ";ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n";
    const std::string twoPath = WriteFile("two.xmission", two);

    // The last ids of the unsigned 32-bit space.
    Template(4294967294, {});
    const std::string full = Db().Dump(USR_DATA);
    customcontract::ImportOutcome out = customcontract::ImportFile(twoPath, 1);
    EXPECT_EQ(out.result, customcontract::ImportOutcome::Refused);
    EXPECT_EQ(std::string(out.reason), Filled(2612181851u, {"ts_custom_missions", "2", "1"}));
    EXPECT_EQ(Db().Dump(USR_DATA), full);
    Db().Exec(USR_DATA, "DELETE FROM ts_custom_missions");

    // Many templates; the job is dropped once it writes.
    Template(3, {});
    const std::string before = Db().Dump(USR_DATA);
    std::string many = header;
    for (int i = 0; i < 20000; ++i) many += ";T" + std::to_string(i) + ";ORIG;DEST;1;0;0;0;0;0;0;0;0;;;;1\n";
    const std::string path = WriteFile("many.xmission", many);
    sqlite3* probe = nullptr;
    ASSERT_EQ(sqlite3_open(Db().DbFile(USR_DATA).c_str(), &probe), SQLITE_OK);
    // The import holds the database's write lock while it writes.
    auto writing = [probe] {
        const int rc = sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc == SQLITE_BUSY;
    };
    Job<customcontract::ImportOutcome> job;
    ASSERT_TRUE(job.Start([path](const JobStop& stop) { return customcontract::ImportFile(path, 1, &stop); }));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!writing() && job.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Some rows written, far from all of them.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(job.Running());
    job.Drop();
    JoinRetiredThreads();
    sqlite3_close(probe);
    EXPECT_EQ(Db().Dump(USR_DATA), before);
    EXPECT_NE(Db().Read(Db().plugin() + "event.log").find("The import was stopped before its end"), std::string::npos);
}

}  // namespace
}  // namespace mainwin
