// The aircraft import over a fixture "Aircraft" tree of small .acf files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "apt_env.h"
#include "core/file_open.h"
#include "core/folder_scan.h"
#include "database/startup_env.h"
#include "game/import/airplane_loader.h"
#include "game/worker_callbacks.h"
#include "support/game_threads.h"
#include "support/seams.h"

namespace {

namespace fs = std::filesystem;

std::string Acf(const std::string& properties)
{
    return "I\n1100 Version\nACF\n\nPROPERTIES_BEGIN\n" + properties + "PROPERTIES_END\nP acf/_name After End\n";
}

// A usable single-engine airplane; the cases add or override lines (the
// last value of a key wins).
const std::string kBase =
    "P acf/_name Base\r\nP acf/_descrip Base model\nP acf/_m_empty 2205\nP acf/_m_max 4410\n"
    "P acf/_m_fuel_max_tot 441\nP acf/_num_engn 1\nP _engn/0/_type RCP_INJ\n";

// Counts the opens of each file the importer reads.
class OpensPerFile : public FileOpenPort {
public:
    std::unique_ptr<std::istream> OpenRead(const XString& path) override
    {
        ++opens[path];
        return FileOpenPort::OpenRead(path);
    }
    std::map<std::string, int> opens;
};

class AirplaneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.FreshInstall();
        G_WRAPPER::ResetDriverState();
    }
    void TearDown() override { testsupport::end_game_threads(); }

    std::string Aircraft() const { return env.root + "Aircraft/"; }
    void Write(const std::string& rel, const std::string& text) const { env.Write(Aircraft() + rel, text); }
    static void Import()
    {
        AirplaneLoader loader;
        loader.Import();
    }
    std::string Col(const std::string& rel, const std::string& column) const
    {
        return env.One(GAME_DATA, "SELECT " + column + " FROM ts_planes WHERE folder_name = '" + rel + "'");
    }
    int Count(const std::string& where = "1") const
    {
        return std::stoi(env.One(GAME_DATA, "SELECT COUNT(*) FROM ts_planes WHERE " + where));
    }
    std::vector<std::vector<std::string>> AllRows() const
    {
        return env.Rows(GAME_DATA, "SELECT * FROM ts_planes ORDER BY plane_id");
    }

    starttest::StartupEnv env;
};

struct ImportCase {
    std::string rel;
    std::string lines;
    std::map<std::string, std::string> expected;
};

TEST_F(AirplaneLoaderTest, NewFilesAreReadRepairedAndInsertedAsTheRulesSay)
{
    const std::vector<ImportCase> cases = {
        // No speeds and miles per hour: 110 / 130 converted.
        {"Maker/NoSpeeds/NoSpeeds.acf", kBase,
         {{"cruise_speed", "95.57"}, {"max_speed", "112.95"}, {"gesperrt", "0"}, {"engine_type", "10"},
          {"plane_name", "Base"}, {"pic_file", "Maker/NoSpeeds/NoSpeeds_icon11_thumb.png"},
          {"file_name", "NoSpeeds.acf"}, {"pax", "1"}, {"cargo", "1"}, {"empty_weight", "1000"},
          {"max_weight", "2000"}, {"max_payload", "870"}, {"livery_idx", "-1"}, {"weight_working", "1"}}},
        {"Fast/Fast.acf", kBase + "P acf/_asi_is_kts 1\nP acf/_Vno_kts 300\nP acf/_Vne_kts 900\n",
         {{"cruise_speed", "110"}, {"max_speed", "250"}}},
        {"NoCruise/NoCruise.acf", kBase + "P acf/_asi_is_kts 1\nP acf/_Vne_kts 200\n",
         {{"cruise_speed", "160"}, {"max_speed", "200"}}},
        {"NoMax/NoMax.acf", kBase + "P acf/_asi_is_kts 1\nP acf/_Vno_kts 200\n",
         {{"cruise_speed", "200"}, {"max_speed", "240"}}},
        {"Swapped/Swapped.acf", kBase + "P acf/_asi_is_kts 1\nP acf/_Vno_kts 300\nP acf/_Vne_kts 200\n",
         {{"cruise_speed", "200"}, {"max_speed", "300"}}},
        {"Heli/Heli.acf",
         kBase + "P acf/_asi_is_kts 1\nP acf/_tailrotor_EQ 1\nP acf/_Vno_kts 1000\nP acf/_Vne_kts 1100\n",
         {{"cruise_speed", "120"}, {"max_speed", "1000"}, {"is_heli", "1"}}},
        {"Stall/Low.acf", kBase + "P acf/_Vs_kts 0\nP acf/_Vso_kts 50\n", {{"vskts", "50"}, {"dmms_speed", "70.2"}}},
        {"Stall/High.acf", kBase + "P acf/_Vs_kts 100\nP acf/_Vso_kts 40\n", {{"vskts", "75"}}},
        {"CL60/CL60.acf",
         "P acf/_name Challenger 650\nP acf/_ICAO CL60\nP acf/_m_empty 40000\nP acf/_m_max 48200\n"
         "P acf/_m_fuel_max_tot 20000\nP acf/_num_engn 2\nP _engn/0/_type JET_HIB\nP acf/_asi_is_kts 1\n"
         "P acf/_Vno_kts 300\nP acf/_Vne_kts 340\n",
         {{"cruise_speed", "461"}, {"max_speed", "480"}, {"vskts", "110"}, {"min_rwy_lenght", "2402"},
          {"max_fuel", "9071.84"}, {"max_seats", "13"}, {"lights_set", "1"}, {"engine_type", "12"}}},
        {"NoEngine/NoEngine.acf", "P acf/_name Nothing\nP acf/_m_empty 2205\nP acf/_m_max 4410\nP acf/_num_engn 1\n",
         {{"engine_type", "10"}, {"gesperrt", "0"}}},
        {"Rocket/Rocket.acf", kBase + "P _engn/0/_type ROC\n", {{"engine_type", "10"}}},
        {"Turbo/Turbo.acf", kBase + "P acf/_num_engn 2\nP _engn/0/_type RCP_CRB\nP _engn/1/_type TRB_FRE\n",
         {{"engine_type", "11"}, {"engine_cnt", "2"}}},
        {"Freight/Model_cargo.acf", kBase, {{"pax", "0"}, {"cargo", "1"}}},
        {"NoName/NoName.acf",
         "P acf/_descrip A description that runs well past forty characters\nP acf/_m_empty 2205\n"
         "P acf/_m_max 4410\nP acf/_num_engn 1\nP _engn/0/_type RCP_CRB\n",
         {{"plane_name", "A description that runs well past forty "}}},
        // Forty characters, not bytes: the accent at the cut stays whole.
        {"NoNameUtf8/NoNameUtf8.acf",
         "P acf/_descrip " + std::string(39, 'x') + "\xc3\xa9tude \xe2\x80\x94 long\nP acf/_m_empty 2205\n"
         "P acf/_m_max 4410\nP acf/_num_engn 1\nP _engn/0/_type RCP_CRB\n",
         {{"plane_name", std::string(39, 'x') + "\xc3\xa9"}}},
        // Windows-1252 texts are stored as UTF-8; UTF-8 ones as they are.
        {"Ansi/Ansi.acf",
         kBase + "P acf/_name Caf\xe9 Cr\xe8me\nP acf/_author J\xfcrgen\nP acf/_manufacturer M\xc3\xbcller\n",
         {{"plane_name", "Caf\xc3\xa9 Cr\xc3\xa8me"}, {"aircr_author", "J\xc3\xbcrgen"},
          {"manufacturer", "M\xc3\xbcller"}}},
        // The name reaches the server copy: bounded as every name the game
        // takes in, without control and layout characters.
        {"LongName/LongName.acf", kBase + "P acf/_name " + [] {
             std::string n;
             for (int i = 0; i < 300; ++i) n += "\xc3\xa4";
             return n;
         }() + "\n",
         {{"plane_name", [] {
               std::string n;
               for (int i = 0; i < 200; ++i) n += "\xc3\xa4";
               return n;
           }()}}},
        {"Marks/Marks.acf", kBase + "P acf/_name \xe2\x80\xae" "Base\x7f Two\xe2\x80\x8f\n",
         {{"plane_name", "Base Two"}}},
        // A tab inside the name is a blank; a cut at the limit keeps what
        // the player sees as one character whole or leaves it out (a flag,
        // a letter with its accent).
        {"Tab/Tab.acf", kBase + "P acf/_name Tab\tName\n", {{"plane_name", "Tab Name"}}},
        {"Flag/Flag.acf", kBase + "P acf/_name " + std::string(199, 'x') + "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\n",
         {{"plane_name", std::string(199, 'x')}}},
        {"NoNameAccent/NoNameAccent.acf",
         "P acf/_descrip " + std::string(39, 'x') + "e\xcc\x81tude\nP acf/_m_empty 2205\n"
         "P acf/_m_max 4410\nP acf/_num_engn 1\nP _engn/0/_type RCP_CRB\n",
         {{"plane_name", std::string(39, 'x')}}},
        {"Empty/Empty.acf", kBase + "P acf/_m_empty 0\n",
         {{"gesperrt", "1"}, {"max_seats", "0"}, {"ap_type", "0"}}},
        {"Laminar Research/Std/Std.acf", kBase, {{"standard", "1"}}},
        // Values no aircraft can have are read as 0: no weight, so locked.
        {"Bad/Bad.acf", kBase + "P acf/_m_max 1e39\nP acf/_m_fuel_max_tot nan\nP acf/_Vno_kts inf\n",
         {{"max_weight", "0"}, {"max_fuel", "0"}, {"cruise_speed", "95.57"}, {"gesperrt", "1"}, {"max_seats", "0"}}},
    };
    for (const ImportCase& c : cases) Write(c.rel, Acf(c.lines));
    Import();

    EXPECT_EQ(Count(), static_cast<int>(cases.size()));
    EXPECT_EQ(env.One(GAME_DATA, "SELECT MIN(plane_id) || '-' || MAX(plane_id) FROM ts_planes"),
              "1-" + std::to_string(cases.size()));
    for (const ImportCase& c : cases) {
        for (const auto& [column, value] : c.expected) {
            const std::string got = Col(c.rel, column);
            char* end = nullptr;
            const double number = std::strtod(value.c_str(), &end);
            if (*end == '\0' && !value.empty())
                EXPECT_NEAR(std::strtod(got.c_str(), nullptr), number, 0.006) << c.rel << " " << column;
            else
                EXPECT_EQ(got, value) << c.rel << " " << column;
        }
    }
    // A plain single: a seat count and a pilot level.
    EXPECT_GT(std::stoi(Col("Maker/NoSpeeds/NoSpeeds.acf", "max_seats")), 0);
    EXPECT_GT(std::stoi(Col("Maker/NoSpeeds/NoSpeeds.acf", "ap_type")), 0);
    // The fingerprint is the md5sum of the file.
    EXPECT_EQ(Col("Maker/NoSpeeds/NoSpeeds.acf", "aircr_hash"),
              AirplaneLoader::GetFileHash(Aircraft() + "Maker/NoSpeeds/NoSpeeds.acf"));

    const std::string log = env.ErrorLog();
    EXPECT_NE(log.find("[2205171820]"), std::string::npos);
    EXPECT_NE(log.find("WARNING: Aircraft - /Maker/NoSpeeds/NoSpeeds.acf - No speeds in *.acf defined!"),
              std::string::npos);
    EXPECT_NE(log.find("/NoCruise/NoCruise.acf - No cruise speed in *.acf defined! -> Will set to 160"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("/NoEngine/NoEngine.acf - No engine typein *.acf defined!"), std::string::npos);
    EXPECT_NE(log.find("/Rocket/Rocket.acf - No engine typein"), std::string::npos);
    EXPECT_NE(log.find("Aircraft/Bad/Bad.acf\": values no aircraft can have were read as 0: acf/_m_max 1e39, "
                       "acf/_m_fuel_max_tot nan, acf/_Vno_kts inf"),
              std::string::npos)
        << log;
    EXPECT_NE(env.EventLog().find("WARNING: Aircraft - /Swapped/Swapped.acf - has swapped speeds"),
              std::string::npos);
}

TEST_F(AirplaneLoaderTest, ListingSkipsForeignFilesAndKeepsTrafficAndShowcaseModelsOut)
{
    for (const char* rel : {"Upper/Upper.ACF", "AI/Bot/Bot.acf", "Pack/CSL/Csl.acf", "Traffic Global/T/T.acf",
                            "X-15/X-15.acf", "Space Shuttle/Orbiter.acf", "Kept/Kept.acf"})
        Write(rel, Acf(kBase));
    Import();
    EXPECT_EQ(env.Rows(GAME_DATA, "SELECT folder_name FROM ts_planes"),
              (std::vector<std::vector<std::string>>{{"Kept/Kept.acf"}}));
    // Traffic and showcase files count in the progress; the rest is not listed.
    double current = 0.0;
    double maximum = 0.0;
    G_WRAPPER::GetLoadProgress(&current, &maximum);
    EXPECT_EQ(current, 4.0);
    EXPECT_EQ(maximum, 4.0);
}

TEST_F(AirplaneLoaderTest, ASecondRunOnlyFingerprintsUnchangedFilesAndReadsAChangedOneAgain)
{
    Write("A/A.acf", Acf(kBase + "P acf/_asi_is_kts 1\nP acf/_Vno_kts 150\nP acf/_Vne_kts 180\n"));
    Write("B/B.acf", Acf(kBase));
    Write("Gone/Gone.acf", Acf(kBase + "P acf/_name Gone Model\n"));
    Import();
    const std::string idA = Col("A/A.acf", "plane_id");
    env.Insert(GAME_DATA, "ts_planes_ownership", {{"owner_id", "7"}, {"plane_id", idA}, {"account_id", "1"}});
    const auto before = AllRows();
    fs::remove(Aircraft() + "Gone/Gone.acf");

    // The fingerprint opens each present file once; a second open would be
    // the reading of its properties.
    OpensPerFile counter;
    {
        ScopedSeam<FileOpenPort> seam(counter);
        Import();
    }
    EXPECT_EQ(counter.opens, (std::map<std::string, int>{{Aircraft() + "A/A.acf", 1}, {Aircraft() + "B/B.acf", 1}}));
    const auto after = AllRows();
    ASSERT_EQ(after.size(), before.size());
    // Everything stays; the removed file's model only is locked.
    EXPECT_EQ(Col("Gone/Gone.acf", "gesperrt"), "1");
    EXPECT_EQ(Col("Gone/Gone.acf", "plane_name"), "Gone Model");
    EXPECT_EQ(Col("A/A.acf", "gesperrt"), "0");
    env.Exec(GAME_DATA, "UPDATE ts_planes SET gesperrt = 0");
    EXPECT_EQ(AllRows(), before);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT owner_status FROM ts_planes_ownership WHERE owner_id = 7"), "2");

    // A changed file is read again: refreshed keys only, speeds kept.
    Write("A/A.acf", Acf(kBase + "P acf/_asi_is_kts 1\nP acf/_Vno_kts 150\nP acf/_Vne_kts 180\n"
                                 "P acf/_name Renamed\nP acf/_m_empty 9999\n"));
    counter.opens.clear();
    {
        ScopedSeam<FileOpenPort> seam(counter);
        Import();
    }
    EXPECT_EQ(counter.opens, (std::map<std::string, int>{{Aircraft() + "A/A.acf", 2}, {Aircraft() + "B/B.acf", 1}}));
    EXPECT_EQ(Col("A/A.acf", "plane_name"), "Renamed");
    EXPECT_NEAR(std::stod(Col("A/A.acf", "empty_weight")), 1000.0, 0.01);
    EXPECT_NEAR(std::stod(Col("A/A.acf", "cruise_speed")), 150.0, 0.01);
    EXPECT_EQ(Col("A/A.acf", "aircr_hash"), AirplaneLoader::GetFileHash(Aircraft() + "A/A.acf"));
    EXPECT_EQ(Count(), 3);
}

TEST_F(AirplaneLoaderTest, ModelsInLinkedFoldersAreStoredByTheLinksPathAndOldTargetRowsMoveThere)
{
    env.Write(env.root + "Addons/Kestrel/Kestrel.acf", Acf(kBase));
    env.Write(env.root + "Loose/solo.acf", Acf(kBase + "P acf/_name Solo\n"));
    fs::create_directories(Aircraft());
    fs::create_directory_symlink(env.root + "Addons", Aircraft() + "Linked");
    fs::create_symlink(env.root + "Loose/solo.acf", Aircraft() + "Solo.acf");
    Import();
    EXPECT_EQ(env.Rows(GAME_DATA, "SELECT folder_name, pic_file FROM ts_planes ORDER BY folder_name"),
              (std::vector<std::vector<std::string>>{
                  {"Linked/Kestrel/Kestrel.acf", "Linked/Kestrel/Kestrel_icon11_thumb.png"},
                  {"Solo.acf", "Solo_icon11_thumb.png"}}));

    // Rows as an earlier import stored them, by the links' absolute targets,
    // with a bought aircraft of one of them.
    const std::string id = Col("Linked/Kestrel/Kestrel.acf", "plane_id");
    const std::string target = fs::path(env.root + "Addons/Kestrel/Kestrel").lexically_normal().string();
    env.Exec(GAME_DATA, "UPDATE ts_planes SET folder_name = '" + target + ".acf', pic_file = '" + target +
                            "_icon11_thumb.png' WHERE plane_id = " + id);
    env.Exec(GAME_DATA, "UPDATE ts_planes SET folder_name = '" + env.root + "Loose/solo.acf' WHERE plane_name = 'Solo'");
    env.Insert(GAME_DATA, "ts_planes_ownership", {{"owner_id", "7"}, {"plane_id", id}, {"account_id", "1"}});
    Import();
    EXPECT_EQ(env.Rows(GAME_DATA, "SELECT folder_name, pic_file, gesperrt FROM ts_planes ORDER BY folder_name"),
              (std::vector<std::vector<std::string>>{
                  {"Linked/Kestrel/Kestrel.acf", "Linked/Kestrel/Kestrel_icon11_thumb.png", "0"},
                  {"Solo.acf", "Solo_icon11_thumb.png", "0"}}));
    EXPECT_EQ(Col("Linked/Kestrel/Kestrel.acf", "plane_id"), id);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT owner_status FROM ts_planes_ownership WHERE owner_id = 7"), "2");
}

// Every folder's listing in reverse order while the object lives.
class ReversedListing {
public:
    explicit ReversedListing(bool on)
    {
        if (on)
            global_folder_scan_set_listing_hook(
                [](std::vector<std::string>& names) { std::reverse(names.begin(), names.end()); });
    }
    ~ReversedListing() { global_folder_scan_set_listing_hook(nullptr); }
    ReversedListing(const ReversedListing&) = delete;
    ReversedListing& operator=(const ReversedListing&) = delete;
};

// A model folder reached by two names (a link inside Aircraft to another of
// its folders, two links to one outside folder) keeps one row whatever the
// order the folders are listed in: the owned aircraft stay usable.
TEST_F(AirplaneLoaderTest, AFolderReachedByTwoNamesKeepsItsRowInEitherListingOrder)
{
    Write("Heron/Heron.acf", Acf(kBase + "P acf/_name Heron\n"));
    env.Write(env.root + "Addons/Swift/Swift.acf", Acf(kBase + "P acf/_name Swift\n"));
    fs::create_directory_symlink(Aircraft() + "Heron", Aircraft() + "A Heron");
    fs::create_directory_symlink(Aircraft() + "Heron", Aircraft() + "Z Heron");
    fs::create_directory_symlink(env.root + "Addons/Swift", Aircraft() + "Swift B");
    fs::create_directory_symlink(env.root + "Addons/Swift", Aircraft() + "Swift A");
    const std::vector<std::vector<std::string>> expected = {{"Heron/Heron.acf", "Heron", "0"},
                                                            {"Swift A/Swift.acf", "Swift", "0"}};
    const char* rows = "SELECT folder_name, plane_name, gesperrt FROM ts_planes ORDER BY folder_name";
    for (bool reversed : {false, true, false}) {
        SCOPED_TRACE(reversed ? "reversed" : "as read");
        ReversedListing order(reversed);
        Import();
        EXPECT_EQ(env.Rows(GAME_DATA, rows), expected);
        if (env.One(GAME_DATA, "SELECT COUNT(*) FROM ts_planes_ownership") == "0") {
            // The player buys both.
            for (const char* name : {"Heron", "Swift"})
                env.Insert(GAME_DATA, "ts_planes_ownership",
                           {{"owner_id", name == std::string("Heron") ? "7" : "8"},
                            {"plane_id", env.One(GAME_DATA, std::string("SELECT plane_id FROM ts_planes WHERE "
                                                                        "plane_name = '") + name + "'")},
                            {"account_id", "1"}, {"owner_status", "1"}});
            continue;
        }
        EXPECT_EQ(env.One(GAME_DATA, "SELECT GROUP_CONCAT(owner_status) FROM ts_planes_ownership"), "2,2");
    }

    // Rows stored under a link's name keep it while the link is there, and
    // are found again by their file once it is removed.
    env.Exec(GAME_DATA, "UPDATE ts_planes SET folder_name = 'Z Heron/Heron.acf', pic_file = "
                        "'Z Heron/Heron_icon11_thumb.png' WHERE plane_name = 'Heron'");
    env.Exec(GAME_DATA, "UPDATE ts_planes SET folder_name = 'Swift B/Swift.acf' WHERE plane_name = 'Swift'");
    const std::string heron = env.One(GAME_DATA, "SELECT plane_id FROM ts_planes WHERE plane_name = 'Heron'");
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "stored names, reversed" : "stored names, as read");
        ReversedListing order(reversed);
        Import();
        EXPECT_EQ(env.Rows(GAME_DATA, rows),
                  (std::vector<std::vector<std::string>>{{"Swift B/Swift.acf", "Swift", "0"},
                                                         {"Z Heron/Heron.acf", "Heron", "0"}}));
    }
    fs::remove(Aircraft() + "Z Heron");
    Import();
    EXPECT_EQ(env.Rows(GAME_DATA, "SELECT plane_id, folder_name, pic_file, gesperrt FROM ts_planes WHERE "
                                  "plane_name = 'Heron'"),
              (std::vector<std::vector<std::string>>{{heron, "Heron/Heron.acf", "Heron/Heron_icon11_thumb.png", "0"}}));
    EXPECT_EQ(Count(), 2);
}

TEST_F(AirplaneLoaderTest, FingerprintIsTheLowerCaseMd5OfTheWholeFile)
{
    env.Write(env.root + "abc.txt", "abc");
    EXPECT_EQ(AirplaneLoader::GetFileHash(env.root + "abc.txt"), "900150983cd24fb0d6963f7d28e17f72");
    env.Write(env.root + "empty.txt", "");
    EXPECT_EQ(AirplaneLoader::GetFileHash(env.root + "empty.txt"), "d41d8cd98f00b204e9800998ecf8427e");
    // Larger than one block.
    env.Write(env.root + "long.txt", std::string(2500, 'a'));
    EXPECT_EQ(AirplaneLoader::GetFileHash(env.root + "long.txt").size(), 32u);
    EXPECT_EQ(AirplaneLoader::GetFileHash(env.root + "missing.txt"), "");
    EXPECT_NE(env.ErrorLog().find("[2007030749]"), std::string::npos);
}

TEST_F(AirplaneLoaderTest, AModelNamedForTheMaintenancePlugInGetsItsProfile)
{
    const std::string rep = env.root + "Output/preferences/REP/";
    env.Write(rep + "other/XX99_status.prf", "x");
    env.Write(rep + "HR40/HR40_status.prf", "x");
    env.Write(rep + "HR40/HR40_notes.prf", "x");
    Write("Rep/Rep.acf", Acf(kBase + "P acf/_name Heron REP\nP acf/_ICAO HR40\n"));
    Write("Plain/Plain.acf", Acf(kBase + "P acf/_ICAO HR40\n"));
    Import();
    EXPECT_EQ(Col("Rep/Rep.acf", "is_rep"), "1");
    EXPECT_EQ(Col("Rep/Rep.acf", "rep_path"), rep + "HR40/HR40_status.prf");
    EXPECT_EQ(Col("Plain/Plain.acf", "is_rep"), "0");
    EXPECT_EQ(Col("Plain/Plain.acf", "rep_path"), "");
}

}  // namespace

#include "game/import/import_workers.h"
#include "game/import/object_loader.h"

namespace {

class NoWork : public PolledWorker {
public:
    float Poll() override { return 0.0f; }
};

TEST(ImportWorkers, MakeTheAircraftImportTheObjectSyncAndTheHandedInRefreshWorker)
{
    ImportWorkers workers;
    EXPECT_NE(dynamic_cast<AirplaneLoader*>(workers.MakeAirplanes().get()), nullptr);
    for (bool check : {false, true})
        EXPECT_NE(dynamic_cast<ObjectLoader*>(workers.MakeObjectFiles(check).get()), nullptr);
    EXPECT_EQ(workers.MakeAirportData(), nullptr);
    workers.SetAirportDataMaker([] { return std::make_unique<NoWork>(); });
    EXPECT_NE(dynamic_cast<NoWork*>(workers.MakeAirportData().get()), nullptr);
}

}  // namespace
