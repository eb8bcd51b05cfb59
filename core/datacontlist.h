// Ordered lists of values with optional names (SQL parameters, small records).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/datacont.h"
#include "core/xstring.h"

class DataContItem {
public:
    DataContItem();
    DataContItem(const DataContItem&) = default;
    DataContItem& operator=(const DataContItem&) = default;

    uint32_t index = 0;
    DataCont value;
    DataCont secondValue;
    XString name;
    XString secondName;
    XString thirdText;
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;
};

class DataContList {
public:
    DataContList() = default;
    ~DataContList();
    DataContList(const DataContList&) = default;
    DataContList& operator=(const DataContList&) = default;

    void AddItem(uint32_t groupKey, DataContItem item);
    // Appends to group 0 with the next index of that group.
    void Add(DataCont value);
    void Add(DataCont value, XString name, XString secondName);
    void Clear();
    bool IsEmpty() const { return count_ < 1; }
    uint32_t GetCount() const { return count_; }

    // By position in the first group; undefined when out of range or no group.
    DataCont GetValue(int position) const;
    // First item with that name in group and item order; undefined when none.
    DataCont GetValue(XString name) const;
    DataCont GetValue(const char* name) const { return GetValue(XString(name)); }
    bool Contains(const XString& name) const;
    // By the items' index field, first match over all groups.
    XString GetName(int index) const;
    XString GetSecondName(int index) const;
    bool GetParamFlag(int index) const;
    void SetValue(int index, DataCont value);
    // Every item with that name.
    void SetValue(XString name, DataCont value);
    void SetValue(const char* name, DataCont value) { SetValue(XString(name), std::move(value)); }

    // The groups in creation order, for readers that walk every item.
    using Group = std::pair<uint32_t, std::vector<DataContItem>>;
    // Room for count values in the first group of an empty list.
    void Reserve(size_t count);
    const std::vector<Group>& GetGroups() const { return groups_; }

private:
    const DataContItem* FindByIndex(int index) const;

    uint32_t count_ = 0;
    std::vector<Group> groups_;
};

// The values in order, as a parameter list.
DataContList MakeParamList(std::initializer_list<DataCont> values);
