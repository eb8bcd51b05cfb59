// Values of different kinds are never equal because their members happen to
// hold the same number: a zero integer is not a zero double.
#include <gtest/gtest.h>

#include "core/datacont.h"
#include "core/xdatetime.h"

namespace {

TEST(DataContEquality, ZeroesOfDifferentKindsDiffer)
{
    struct Case {
        DataCont a;
        DataCont b;
        const char* what;
    };
    const Case cases[] = {
        {DataCont(0), DataCont(0.0), "int 0 vs double 0.0"},
        {DataCont(0.0), DataCont(0), "double 0.0 vs int 0"},
        {DataCont(0u), DataCont(0.0), "unsigned 0 vs double 0.0"},
        {DataCont(false), DataCont(0.0), "false vs double 0.0"},
        {DataCont(0.0), DataCont(XString()), "double 0.0 vs empty text"},
        {DataCont(XDateTime::FromSeconds(0)), DataCont(0), "date vs int 0"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.a == c.b) << c.what;
        EXPECT_TRUE(c.a != c.b) << c.what;
    }
    // Same kind, same zero: equal.
    EXPECT_TRUE(DataCont(0) == DataCont(0));
    EXPECT_TRUE(DataCont(0.0) == DataCont(0.0));
}

}  // namespace
