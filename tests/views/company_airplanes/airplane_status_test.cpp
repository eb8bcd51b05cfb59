// The status panel's rules: hours to the annual inspection, colours,
// failure states, the outside maintenance plug-in and the load rule.
#include <gtest/gtest.h>

#include "views/company/airplane_status.h"

namespace {

using airplane_status::HoursColour;

struct HoursCase {
    double flighthours;
    double lastAnnual;
    double left;
    HoursColour colour;
    int apStatus;
    int info;
    bool damage;
    bool annual;
};

TEST(AirplaneStatus, HoursLeftColourStatusAndButtons) {
    const HoursCase cases[] = {
        {112.59, 100.0, 88.0, HoursColour::Theme, 0, 0, false, false},  // .59 is minutes
        {112.60, 100.0, 87.0, HoursColour::Theme, 0, 0, false, false},  // .60 is another hour
        {95.0, 0.0, 5.0, HoursColour::Orange, 0, 0, false, true},
        {96.0, 0.0, 4.0, HoursColour::Red, 1, 1262, true, true},
        {80.0, 0.0, 20.0, HoursColour::Orange, 0, 0, false, true},
        {79.0, 0.0, 21.0, HoursColour::Orange, 0, 0, false, false},
        {50.0, 0.0, 50.0, HoursColour::Orange, 0, 0, false, false},
        {49.0, 0.0, 51.0, HoursColour::Theme, 0, 0, false, false},
        {130.0, 0.0, -30.0, HoursColour::Red, 1, 1262, true, true},
        {5.0, 20.0, 115.0, HoursColour::Keep, 0, 0, false, false},  // annual above the hours
    };
    for (const HoursCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flighthours << " - " << c.lastAnnual);
        airplane_status::Input in;
        in.flighthours = c.flighthours;
        in.lastAnnual = c.lastAnnual;
        const airplane_status::Panel p = airplane_status::Evaluate(in);
        EXPECT_EQ(p.hoursLeft, c.left);
        EXPECT_EQ(p.hoursColour, c.colour);
        ASSERT_TRUE(p.apStatus.has_value());
        EXPECT_EQ(*p.apStatus, c.apStatus);
        EXPECT_EQ(p.infoText, c.info);
        EXPECT_EQ(p.damageWarning, c.damage);
        EXPECT_EQ(p.annualEnabled, c.annual);
        EXPECT_FALSE(p.failureBlink);
    }
}

TEST(AirplaneStatus, StoredFailuresAndCondition) {
    struct Case {
        int failure;
        double flighthours;
        double worstCondition;
        int apStatus;
        int info;
        bool blink;
        bool damage;
    };
    const Case cases[] = {
        {1, 10.0, 80.0, 3, 1260, true, false},
        {2, 10.0, 80.0, 2, 1261, true, false},
        // A stored failure keeps its status and text when the annual is near.
        {1, 97.0, 80.0, 3, 1260, true, true},
        {0, 10.0, 50.0, 0, 0, false, true},
        {0, 10.0, 50.1, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "failure " << c.failure << " hours " << c.flighthours);
        airplane_status::Input in;
        in.flighthours = c.flighthours;
        in.failureState = c.failure;
        in.conditions[4] = c.worstCondition;
        const airplane_status::Panel p = airplane_status::Evaluate(in);
        EXPECT_EQ(p.apStatus.value_or(-1), c.apStatus);
        EXPECT_EQ(p.infoText, c.info);
        EXPECT_EQ(p.failureBlink, c.blink);
        EXPECT_EQ(p.damageWarning, c.damage);
    }
}

TEST(AirplaneStatus, OutsideMaintenanceAndMaintenanceOff) {
    // The plug-in does the annual: annual button off, no text, but the
    // failure still shows and blinks; the hours' colour is left alone.
    airplane_status::Input rep;
    rep.isRep = true;
    rep.repMaintenanceOn = false;
    rep.repAnnualOn = false;
    rep.flighthours = 99.0;
    rep.failureState = 1;
    airplane_status::Panel p = airplane_status::Evaluate(rep);
    EXPECT_FALSE(p.annualEnabled);
    EXPECT_EQ(p.infoText, 0);
    EXPECT_EQ(p.apStatus.value_or(-1), 3);
    EXPECT_TRUE(p.failureBlink);
    EXPECT_EQ(p.hoursColour, HoursColour::Keep);
    EXPECT_EQ(p.hoursLeft, 1.0);

    // Maintenance off, or the plug-in maintains the model: 0 h, annual
    // button on, nothing evaluated.
    airplane_status::Input off;
    off.maintenanceOn = false;
    off.flighthours = 99.0;
    off.failureState = 2;
    off.conditions[0] = 10.0;
    for (airplane_status::Input in : {off, [] {
             airplane_status::Input r;
             r.isRep = true;
             r.failureState = 1;
             return r;
         }()}) {
        p = airplane_status::Evaluate(in);
        EXPECT_EQ(p.hoursLeft, 0.0);
        EXPECT_TRUE(p.annualEnabled);
        EXPECT_FALSE(p.apStatus.has_value());
        EXPECT_FALSE(p.failureBlink);
        EXPECT_FALSE(p.damageWarning);
        EXPECT_EQ(p.infoText, 0);
    }
    // Off with the plug-in's annual disabled: the annual button is off too.
    off.isRep = true;
    off.repAnnualOn = false;
    EXPECT_FALSE(airplane_status::Evaluate(off).annualEnabled);
}

TEST(AirplaneStatus, LoadedHereWithinFourKilometresOfTheSameModel) {
    EXPECT_TRUE(airplane_status::IsLoadedHere(7, 7, 3.9));
    EXPECT_TRUE(airplane_status::IsLoadedHere(7, 7, 4.0));
    EXPECT_FALSE(airplane_status::IsLoadedHere(7, 7, 4.1));
    EXPECT_FALSE(airplane_status::IsLoadedHere(8, 7, 0.0));
}

}  // namespace
