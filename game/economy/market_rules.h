// The rules of the generated markets that need no database: used listing
// sizes, applicant factors, brackets and salaries, the loan classes and
// totals, and the built-in applicant name tables.
#pragma once

#include <cstddef>
#include <vector>

namespace cost_logic {

// How many of a pilot level's n used-listing candidates are offered (drawn).
int UsedListingCount(int level, int n);

// Applicants per FBO by the flight hours: 1 up to 15 h, then 2, 3, 4, 5 and 6
// above 15, 40, 100, 150 and 200 h.
int ApplicantFactor(double hours);
// An applicant's weight bracket for the level bracket L (drawn from 2 to L
// unless L is 1 or 2).
int ApplicantBracket(int levelBracket);
// Bounds of the base amount by bracket and efficiency.
void SalaryBounds(int bracket, double efficiency, double& low, double& high);
// The requested hourly salary: S / 30 x 0.125, raised (up) or lowered by
// percent.
double RequestedSalary(double base, double percent, bool up);

// One loan amount class.
struct LoanClass {
    double principal;
    double hoursAbove;
    double wealthAtLeast;
    const char* name;
    double interestLow;
    double interestHigh;
};
const std::vector<LoanClass>& LoanClasses();
// Total repayment of a principal at interest i over n rates (fee 0.02).
double LoanTotal(double principal, double interest, int rates);
// The interest added per further term.
double LoanInterestStep();

// One row of a name table.
struct NameRow {
    const char* first;
    const char* last;
    int female;
};
const std::vector<NameRow>& FemaleNames();
const std::vector<NameRow>& MaleNames();
const std::vector<NameRow>& SpecialNames();

}  // namespace cost_logic
