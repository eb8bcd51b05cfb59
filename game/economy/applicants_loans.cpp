// Applicant names, job applicants and loan offers of CostLogic.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/catch_all.h"
#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/random.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/airport_lookups.h"
#include "game/economy/cost_logic.h"
#include "game/economy/market_rules.h"

namespace cost_logic {

const std::vector<NameRow>& FemaleNames()
{
    static const std::vector<NameRow> kRows = {
        {"Anna", "Berger", 1},
        {"Lena", "Seidel", 1},
        {"Sophie", "Winter", 1},
        {"Marie", "Haas", 1},
        {"Clara", "Pohl", 1},
        {"Julia", "Ziegler", 1},
        {"Emma", "Gerber", 1},
        {"Laura", "Neumann", 1},
        {"Nora", "Unger", 1},
        {"Ida", "Dorn", 1},
        {"Mila", "Kaiser", 1},
        {"Hanna", "Schade", 1},
        {"Elena", "Bock", 1},
        {"Sara", "Lehner", 1},
        {"Lisa", "Vogt", 1},
        {"Greta", "Glas", 1},
        {"Paula", "Ochs", 1},
        {"Alma", "Amann", 1},
        {"Vera", "Ilg", 1},
        {"Ines", "Stahl", 1},
        {"Tessa", "Brandt", 1},
        {"Ronja", "Frank", 1},
        {"Maja", "Ahrens", 1},
        {"Zoe", "Lutz", 1},
        {"Lotte", "Thiel", 1},
        {"Frida", "Conrad", 1},
        {"Carla", "Jaeger", 1},
        {"Judith", "Quandt", 1},
        {"Helen", "Wirth", 1},
        {"Nadia", "Geiger", 1},
    };
    return kRows;
}

const std::vector<NameRow>& MaleNames()
{
    static const std::vector<NameRow> kRows = {
        {"Lukas", "Berger", 0},
        {"Jonas", "Hofmann", 0},
        {"Felix", "Keller", 0},
        {"Paul", "Brandt", 0},
        {"Leon", "Vogel", 0},
        {"Max", "Lorenz", 0},
        {"Elias", "Roth", 0},
        {"Noah", "Seidel", 0},
        {"Finn", "Kuhn", 0},
        {"Ben", "Hahn", 0},
        {"Tim", "Frank", 0},
        {"Jan", "Lang", 0},
        {"David", "Graf", 0},
        {"Simon", "Krause", 0},
        {"Moritz", "Winter", 0},
        {"Erik", "Sommer", 0},
        {"Nils", "Jansen", 0},
        {"Tom", "Ahrens", 0},
        {"Jakob", "Busch", 0},
        {"Anton", "Engel", 0},
        {"Oskar", "Fuchs", 0},
        {"Emil", "Haas", 0},
        {"Theo", "Jung", 0},
        {"Henri", "Kraft", 0},
        {"Karl", "Lutz", 0},
        {"Fritz", "Marx", 0},
        {"Hugo", "Nagel", 0},
        {"Otto", "Otto", 0},
        {"Rudi", "Pohl", 0},
        {"Bruno", "Reuter", 0},
        {"Arne", "Sauer", 0},
        {"Bastian", "Thiel", 0},
        {"Carsten", "Ullrich", 0},
        {"Dirk", "Voss", 0},
        {"Egon", "Wendt", 0},
        {"Florian", "Ziegler", 0},
        {"Georg", "Arnold", 0},
        {"Holger", "Bauer", 0},
        {"Ingo", "Conrad", 0},
        {"Jens", "Dietz", 0},
        {"Kai", "Ebert", 0},
        {"Lars", "Fischer", 0},
        {"Marco", "Gerber", 0},
        {"Norbert", "Horn", 0},
        {"Olaf", "Imhof", 0},
        {"Peter", "Jaeger", 0},
        {"Ralf", "Kolb", 0},
        {"Stefan", "Lindner", 0},
        {"Thomas", "Moser", 0},
        {"Uwe", "Neumann", 0},
        {"Volker", "Oswald", 0},
        {"Werner", "Peters", 0},
        {"Xaver", "Quandt", 0},
        {"Yannick", "Riedel", 0},
        {"Andreas", "Stein", 0},
        {"Benedikt", "Tanner", 0},
        {"Christian", "Unger", 0},
        {"Daniel", "Vetter", 0},
        {"Erwin", "Walther", 0},
        {"Frank", "Wirth", 0},
        {"Gregor", "Adler", 0},
        {"Harald", "Baumann", 0},
        {"Ivo", "Claasen", 0},
        {"Joachim", "Dorn", 0},
        {"Klaus", "Eckert", 0},
        {"Lorenz", "Falk", 0},
        {"Martin", "Geiger", 0},
        {"Nico", "Heller", 0},
        {"Oliver", "Iske", 0},
        {"Philipp", "Jost", 0},
        {"Quirin", "Kaiser", 0},
        {"Robert", "Ludwig", 0},
        {"Sven", "Maurer", 0},
        {"Tobias", "Noack", 0},
        {"Ulrich", "Ortmann", 0},
        {"Viktor", "Pfeiffer", 0},
        {"Wolfgang", "Rapp", 0},
        {"Adrian", "Schade", 0},
        {"Boris", "Timm", 0},
        {"Clemens", "Uhl", 0},
        {"Dominik", "Vollmer", 0},
        {"Edgar", "Weber", 0},
        {"Fabian", "Zimmer", 0},
        {"Gerd", "Albers", 0},
        {"Heiko", "Bock", 0},
        {"Igor", "Daum", 0},
        {"Julian", "Elsner", 0},
        {"Konrad", "Frey", 0},
        {"Lothar", "Gross", 0},
        {"Manuel", "Hesse", 0},
        {"Niklas", "Kern", 0},
        {"Otmar", "Lehner", 0},
        {"Pascal", "Mohr", 0},
        {"Rainer", "Nolte", 0},
        {"Samuel", "Probst", 0},
        {"Timo", "Rauch", 0},
        {"Urs", "Schulz", 0},
        {"Vinzenz", "Thoma", 0},
        {"Walter", "Vogt", 0},
        {"Alexander", "Wolf", 0},
        {"Bernd", "Abel", 0},
        {"Cedric", "Bach", 0},
        {"Dennis", "Decker", 0},
        {"Ernst", "Eder", 0},
        {"Ferdinand", "Feld", 0},
        {"Gunter", "Glas", 0},
        {"Hannes", "Hein", 0},
        {"Ilja", "Jahn", 0},
        {"Jonathan", "Klee", 0},
        {"Kilian", "Loos", 0},
        {"Leopold", "Mai", 0},
        {"Mats", "Nies", 0},
        {"Nathan", "Ochs", 0},
        {"Oswin", "Prinz", 0},
        {"Patrick", "Rast", 0},
        {"Reto", "Sack", 0},
        {"Severin", "Tews", 0},
        {"Till", "Wald", 0},
        {"Udo", "Zorn", 0},
        {"Valentin", "Amann", 0},
        {"Wilhelm", "Brock", 0},
        {"Aaron", "Dreher", 0},
        {"Bjarne", "Ebner", 0},
        {"Colin", "Fink", 0},
        {"Dario", "Gold", 0},
        {"Emanuel", "Hartl", 0},
        {"Fynn", "Ilg", 0},
        {"Gustav", "Kunz", 0},
        {"Hendrik", "Lenz", 0},
        {"Jasper", "Mertz", 0},
        {"Kurt", "Nord", 0},
        {"Linus", "Opitz", 0},
        {"Marius", "Rieger", 0},
        {"Nepomuk", "Stahl", 0},
        {"Ole", "Brunner", 0},
        {"Piet", "Kessler", 0},
        {"Rasmus", "Steiner", 0},
    };
    return kRows;
}

const std::vector<NameRow>& SpecialNames()
{
    static const std::vector<NameRow> kRows = {
        {"Ansgar", "Falkenrath", 0},
        {"Ludger", "Wolkenstein", 0},
    };
    return kRows;
}

int ApplicantFactor(double hours)
{
    if (hours <= 15.0) return 1;
    if (hours <= 40.0) return 2;
    if (hours <= 100.0) return 3;
    if (hours <= 150.0) return 4;
    if (hours <= 200.0) return 5;
    return 6;
}

int ApplicantBracket(int levelBracket)
{
    if (std::min(2, levelBracket) == levelBracket) return levelBracket;
    return global_get_random(2, levelBracket);
}

void SalaryBounds(int bracket, double efficiency, double& low, double& high)
{
    static constexpr double kBounds[5][4][2] = {
        {{2800, 2900}, {2900, 3000}, {3000, 3100}, {3100, 3200}},
        {{3500, 3600}, {3600, 3700}, {3700, 3850}, {3850, 4000}},
        {{4200, 4500}, {4500, 4700}, {4700, 5200}, {5200, 6500}},
        {{6500, 6700}, {6700, 6900}, {6900, 7200}, {7200, 7500}},
        {{7500, 8500}, {8500, 9000}, {9000, 9500}, {9500, 10000}}};
    const int row = bracket <= 2 ? 0 : bracket >= 6 ? 4 : bracket - 2;
    const int col = efficiency < 20.0 ? 0 : efficiency < 40.0 ? 1 : efficiency < 50.0 ? 2 : 3;
    low = kBounds[row][col][0];
    high = kBounds[row][col][1];
}

double RequestedSalary(double base, double percent, bool up)
{
    const double s = base / 30.0 * 0.125;
    return up ? s + s * percent / 100.0 : s - s * percent / 100.0;
}

const std::vector<LoanClass>& LoanClasses()
{
    const auto w = [](double principal, float share) { return principal * static_cast<double>(share); };
    const auto f = [](float v) { return static_cast<double>(v); };
    static const std::vector<LoanClass> kClasses = {
        {30000, 5, w(30000, 0.25f), "Starter small", f(0.0302f), f(0.035f)},
        {50000, 5, w(50000, 0.25f), "Starter medium", f(0.0345f), f(0.036f)},
        {80000, 25, w(80000, 0.25f), "Starter", f(0.0356f), f(0.0365f)},
        {150000, 25, w(150000, 0.25f), "Entrepreneur small", f(0.036f), f(0.0385f)},
        {500000, 40, w(500000, 0.25f), "Entrepreneur medium", f(0.038f), f(0.04f)},
        {1000000, 40, w(1000000, 0.25f), "Entrepreneur", f(0.0395f), f(0.041f)},
        {1500000, 80, w(1500000, 0.25f), "Business small", f(0.0405f), f(0.0415f)},
        {2500000, 80, w(2500000, 0.15f), "Business medium", f(0.041f), f(0.0425f)},
        {5000000, 80, w(5000000, 0.1f), "Business", f(0.043f), f(0.0445f)},
        {10000000, 80, w(10000000, 0.1f), "VIP", f(0.0445f), f(0.0465f)},
        {25000000, 80, w(25000000, 0.1f), "VIP", f(0.0445f), f(0.0465f)},
        {50000000, 80, w(50000000, 0.1f), "VIP", f(0.0445f), f(0.0465f)},
    };
    return kClasses;
}

double LoanTotal(double principal, double interest, int rates)
{
    return principal + principal * interest + (principal / rates) * static_cast<double>(0.02f) * rates;
}

double LoanInterestStep() { return static_cast<double>(0.0042f); }

}  // namespace cost_logic

namespace {

constexpr uint32_t kCheckIfExist = 2110281304u;
constexpr uint32_t kGenerateEmployees = 2009031624u;
constexpr uint32_t kGenerateLoans = 2202171134u;
// Draws of GetRandomName before it gives up on finding a free pair.
constexpr int kNameDraws = 1000;

const cost_logic::NameRow& Draw(const std::vector<cost_logic::NameRow>& table)
{
    return table[static_cast<size_t>(global_get_random(0, static_cast<int>(table.size()) - 1))];
}

double Hours()
{
    return G_WRAPPER::GetFlighthours(true, true) + G_WRAPPER::GetFlighthours(false, true);
}

int32_t MaxId(const char* sql)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL(sql, nullptr, false);
    return db.HasRow(0) ? db.GetValue(0, 0).GetInt() : 0;
}

int32_t Count(const char* sql, std::initializer_list<DataCont> values)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList(values);
    db.DoSQL(sql, &params, false);
    return db.HasRow(0) ? db.GetValue(0, 0).GetInt() : 0;
}

}  // namespace

bool CostLogic::CheckIfExist(XString first, XString last)
{
    return RethrowStyle(kCheckIfExist, "CheckIfExist(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(first), DataCont(last)});
        db.DoSQL("SELECT empl_id FROM ts_employee WHERE vorname = ? AND nachname = ? ", &params, false);
        return db.HasRow(0);
    });
}

void CostLogic::GetRandomName(XString& first, XString& last, unsigned& face_idx, bool& female)
{
    for (int draw = 0; draw < kNameDraws; ++draw) {
        switch (global_get_random(1, 3)) {
            case 1: {
                const cost_logic::NameRow& row = Draw(cost_logic::SpecialNames());
                first = row.first;
                last = row.last;
                female = row.female != 0;
                face_idx = static_cast<unsigned>(global_get_random(1, female ? 6 : 10));
                break;
            }
            case 2:
                first = Draw(cost_logic::FemaleNames()).first;
                last = Draw(cost_logic::FemaleNames()).last;
                female = true;
                face_idx = static_cast<unsigned>(global_get_random(1, 6));
                break;
            default:
                first = Draw(cost_logic::MaleNames()).first;
                last = Draw(cost_logic::MaleNames()).last;
                female = false;
                face_idx = static_cast<unsigned>(global_get_random(1, 10));
                break;
        }
        if (!CheckIfExist(first, last)) return;
    }
    // Every pair drawn was taken: no name.
    first.clear();
    last.clear();
}

void CostLogic::GenerateEmployees()
{
    RethrowStyle(kGenerateEmployees, "GenerateEmployees(...)", [&] {
        const XDateTime now;
        const int account = G_WRAPPER::GetActAccount();
        const double hours = Hours();
        std::vector<FBOListEntry> fbos;
        G_WRAPPER::GetFBOList(fbos, false, false);
        const int limit = cost_logic::ApplicantFactor(hours) * static_cast<int>(fbos.size());

        LocalDBData db(GAME_DATA, true);
        DataContList expired = MakeParamList({DataCont(now), DataCont(0), DataCont(account)});
        db.DoSQL("DELETE FROM ts_employee WHERE (application_date <= ? AND status <= ? AND account_id = ?) OR "
                 "account_id = 0 ",
                 &expired, false);
        const int applicants =
            Count("SELECT COUNT(*) FROM ts_employee WHERE status <= ? AND account_id = ? ", {DataCont(0), DataCont(account)});
        const int employees = Count("SELECT COUNT(*) FROM ts_employee WHERE status > ? AND status < ? AND account_id = ? ",
                                    {DataCont(0), DataCont(666), DataCont(account)});
        const int toCreate = limit - applicants - employees;
        if (toCreate <= 0) return;

        int32_t id = MaxId("SELECT MAX(empl_id) FROM ts_employee ");
        const int levelBracket = G_WRAPPER::GetPlaneForLevel();
        const double efficiency = global_get_random_double(10.0, 60.0);
        const XDateTime applicationDate = cost_logic::DaysAhead(4);
        for (int n = 0; n < toCreate; ++n) {
            const int bracket = cost_logic::ApplicantBracket(levelBracket);
            double low = 0.0;
            double high = 0.0;
            cost_logic::SalaryBounds(bracket, efficiency, low, high);
            const double base = global_get_random_double(low, high);
            const double motivation = global_get_random_double(80.0, 100.0);
            const double percent = global_get_random_double(1.0, 25.0);
            const bool up = global_get_random(0, 1) == 1;
            const double salary = cost_logic::RequestedSalary(base, percent, up);
            ++id;
            XString first;
            XString last;
            unsigned face = 0;
            bool female = false;
            GetRandomName(first, last, face, female);
            if (first.empty() || last.empty()) continue;
            DataContList params = MakeParamList(
                {DataCont(static_cast<unsigned>(id)), DataCont(static_cast<unsigned>(account)), DataCont(first),
                 DataCont(last), DataCont(0.0), DataCont(salary), DataCont(0.0), DataCont(0.0), DataCont(0),
                 DataCont(0), DataCont(motivation), DataCont(now), DataCont(now), DataCont(applicationDate),
                 DataCont(false), DataCont(0), DataCont(0), DataCont(0), DataCont(0), DataCont(0.0), DataCont(0.0),
                 DataCont(0.0), DataCont(""), DataCont(face), DataCont(female), DataCont(bracket), DataCont(bracket),
                 DataCont(now), DataCont(now), DataCont(now), DataCont(now), DataCont(efficiency), DataCont(0.0),
                 DataCont(true), DataCont(true), DataCont(0.0), DataCont(false), DataCont(0), DataCont(true),
                 DataCont(true)});
            db.DoSQL("INSERT INTO ts_employee (empl_id, account_id, vorname, nachname, flighthours, "
                     "request_salary_per_h, salary_per_h, abrech_minutes, per_id, fbo_id, motivation, mtv_update, "
                     "employed_since, application_date, offer_done, status, route_id, plane_id, owner_id, "
                     "act_altitude, act_lat, act_lon, act_icao, face_idx, female, weight_bracket, "
                     "max_weight_bracket, vacation_since, vacation_till, ill_since, ill_till, efficiency, act_speed, "
                     "fly_pax, fly_cargo, abrech_flighthours, gesperrt, status_to_set, fly_heli, fly_plane) VALUES "
                     "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                     &params, false);
        }
    });
}

void CostLogic::GenerateLoans()
{
    RethrowStyle(kGenerateLoans, "GenerateLoans(...)", [&] {
        const XDateTime now;
        const double hours = Hours();
        LocalDBData db(GAME_DATA, true);
        DataContList expired = MakeParamList({DataCont(now)});
        db.DoSQL("DELETE FROM tb_loans WHERE ? >= loan_update AND status = 0 ", &expired, false);

        std::vector<double> held;
        db.DoSQL("SELECT amount_sum FROM tb_loans ORDER BY loan_id ", nullptr, false);
        for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) held.push_back(db.GetValue(0, r).AsDouble());
        if (held.size() >= 12) return;

        const double wealth = G_WRAPPER::GetAccountAmountInCurrency(false) + G_WRAPPER::GetBestandSum();
        if (hours <= 5.0) return;
        std::vector<const cost_logic::LoanClass*> candidates;
        for (const cost_logic::LoanClass& c : cost_logic::LoanClasses())
            if (hours > c.hoursAbove && wealth >= c.wealthAtLeast) candidates.push_back(&c);
        for (double principal : held) {
            const double rounded = global_round(principal, 0);
            auto match = std::find_if(candidates.begin(), candidates.end(), [&](const cost_logic::LoanClass* c) {
                return global_round(c->principal, 0) == rounded;
            });
            if (match != candidates.end()) candidates.erase(match);
        }
        if (candidates.empty()) return;

        int32_t id = MaxId("SELECT MAX(loan_id) FROM tb_loans ");
        int account = G_WRAPPER::GetActAccount();
        if (account == 0) account = 1;
        const XDateTime expiry = cost_logic::DaysAhead(7);
        try {
            db.BeginTrans();
            for (const cost_logic::LoanClass* c : candidates) {
                double interest = global_get_random_double(c->interestLow, c->interestHigh);
                for (int rates : {5, 10, 15, 20}) {
                    if (rates > 5) interest += cost_logic::LoanInterestStep();
                    ++id;
                    const double total = cost_logic::LoanTotal(c->principal, interest, rates);
                    DataContList params = MakeParamList(
                        {DataCont(static_cast<unsigned>(id)), DataCont(static_cast<unsigned>(account)),
                         DataCont(c->name), DataCont(0), DataCont(0), DataCont(total / rates), DataCont(interest),
                         DataCont(c->principal), DataCont(total), DataCont(0.0), DataCont(rates),
                         DataCont(static_cast<double>(0.02f)), DataCont(expiry), DataCont(0.0), DataCont(0)});
                    db.DoSQL("INSERT INTO tb_loans (loan_id, account_id, loan_name, per_id, abrech_minutes, amount, "
                             "interest_rate, amount_sum, outstanding, curr_rate, rates, cost_perc, loan_update, "
                             "open_rate, status) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             &params, false);
                }
            }
            db.CommitTrans();
        } catch (...) {
            db.Rollback();
            throw;
        }
    });
}
