#include <gtest/gtest.h>

#include "core/core_state.h"
#include "core/datacontlist.h"

TEST(DataContList, AddGivesIndexesAndPositions) {
    DataContList list;
    EXPECT_TRUE(list.IsEmpty());
    list.Add(DataCont(10));
    list.Add(DataCont(XString("b")), "name", "second");
    list.Add(DataCont(2.5));
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_EQ(list.GetValue(1).GetString(), "b");
    EXPECT_EQ(list.GetName(1), "name");
    EXPECT_EQ(list.GetSecondName(1), "second");
    EXPECT_EQ(list.GetName(7), "");
    EXPECT_FALSE(list.GetParamFlag(0));
    // Out of range positions give an undefined value.
    EXPECT_EQ(list.GetValue(3).GetType(), DC_UNDEFINED);
    EXPECT_EQ(list.GetValue(-1).GetType(), DC_UNDEFINED);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    list.Add(DataCont(1));
    ASSERT_EQ(list.GetGroups().size(), 1u);
    EXPECT_EQ(list.GetGroups()[0].second[0].index, 0u);
}

TEST(DataContList, ByNameFirstForGetAllForSet) {
    DataContList list;
    list.Add(DataCont(1), "dup", "");
    list.Add(DataCont(2), "dup", "");
    list.Add(DataCont(3), "other", "");
    EXPECT_EQ(list.GetValue(XString("dup")).GetInt(), 1);
    EXPECT_TRUE(list.Contains("other"));
    EXPECT_FALSE(list.Contains("Other"));
    list.SetValue("dup", DataCont(9));
    EXPECT_EQ(list.GetValue(0).GetInt(), 9);
    EXPECT_EQ(list.GetValue(1).GetInt(), 9);
    EXPECT_EQ(list.GetValue(2).GetInt(), 3);
    list.SetValue("missing", DataCont(5));  // nothing happens
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(DataContList().GetValue(XString("x")).GetType(), DC_UNDEFINED);
}

TEST(DataContList, GroupsAndIndexLookups) {
    DataContList list;
    DataContItem keyed;
    keyed.index = 0;
    keyed.value = DataCont(50);
    keyed.flag1 = true;
    list.AddItem(5, keyed);
    list.Add(DataCont(60));  // group 0, created second; its index counts group 0 only
    ASSERT_EQ(list.GetGroups().size(), 2u);
    EXPECT_EQ(list.GetGroups()[1].first, 0u);
    EXPECT_EQ(list.GetGroups()[1].second[0].index, 0u);
    // Position reads the first group created; index lookups find the first match in all groups.
    EXPECT_EQ(list.GetValue(0).GetInt(), 50);
    EXPECT_TRUE(list.GetParamFlag(0));
    list.SetValue(0, DataCont(70));
    EXPECT_EQ(list.GetGroups()[0].second[0].value.GetInt(), 70);
    EXPECT_EQ(list.GetGroups()[1].second[0].value.GetInt(), 60);
}

// An added value is a copy: it takes the display settings of the moment it
// is added, whatever those it was made with; SetValue keeps the item's.
TEST(DataContList, AddedValuesTakeTheSettingsOfTheirAdding) {
    const uint32_t saved = global_get_number_style();
    global_set_number_style(2);
    const DataCont made(1234.5);
    global_set_number_style(1);
    DataContList list;
    list.Add(made);
    list.Add(made, "named", "");
    list.Add(DataCont(7), "set", "");
    global_set_number_style(2);
    list.SetValue("set", DataCont(1234.5));
    for (const DataContItem& item : list.GetGroups()[0].second)
        EXPECT_EQ(item.value.GetCapturedSeparatorStyle(), 1) << item.index;
    EXPECT_EQ(list.GetGroups()[0].second[0].value.GetText(2), "1.234,50");
    global_set_number_style(saved);
}

TEST(DataContItem, DefaultsToIntZero) {
    DataContItem item;
    EXPECT_EQ(item.value.GetType(), DC_INT);
    EXPECT_FALSE(item.value.IsNull());
    EXPECT_EQ(item.secondValue.GetType(), DC_UNDEFINED);
}
