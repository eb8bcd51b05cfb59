#include "core/datacontlist.h"

#include <cstring>

namespace {
bool same_name(const XString& a, const XString& b) { return std::strcmp(a.c_str(), b.c_str()) == 0; }
}  // namespace

DataContItem::DataContItem() : value(0) {}

DataContList::~DataContList() { Clear(); }

void DataContList::AddItem(uint32_t groupKey, DataContItem item) {
    ++count_;
    for (auto& g : groups_) {
        if (g.first == groupKey) {
            g.second.push_back(std::move(item));
            return;
        }
    }
    groups_.emplace_back(groupKey, std::vector<DataContItem>{std::move(item)});
}

void DataContList::Add(DataCont value) { Add(std::move(value), XString(), XString()); }

void DataContList::Add(DataCont value, XString name, XString secondName) {
    DataContItem item;
    uint32_t inGroup0 = 0;
    for (const auto& g : groups_)
        if (g.first == 0) {
            inGroup0 = static_cast<uint32_t>(g.second.size());
            break;
        }
    item.index = inGroup0;
    // A copy of the value (DataCont has no move): like every copy it takes
    // the display settings current now, not those it was made with.
    item.value = std::move(value);
    item.name = std::move(name);
    item.secondName = std::move(secondName);
    AddItem(0, std::move(item));
}

void DataContList::Clear() {
    try {
        groups_.clear();
        count_ = 0;
    } catch (...) {
    }
}

DataCont DataContList::GetValue(int position) const {
    if (groups_.empty()) return DataCont();
    const auto& items = groups_.front().second;
    if (position < 0 || static_cast<size_t>(position) >= items.size()) return DataCont();
    return items[static_cast<size_t>(position)].value;
}

DataCont DataContList::GetValue(XString name) const {
    for (const auto& g : groups_)
        for (const auto& it : g.second)
            if (same_name(it.name, name)) return it.value;
    return DataCont();
}

bool DataContList::Contains(const XString& name) const {
    for (const auto& g : groups_)
        for (const auto& it : g.second)
            if (same_name(it.name, name)) return true;
    return false;
}

const DataContItem* DataContList::FindByIndex(int index) const {
    if (index < 0) return nullptr;
    for (const auto& g : groups_)
        for (const auto& it : g.second)
            if (it.index == static_cast<uint32_t>(index)) return &it;
    return nullptr;
}

XString DataContList::GetName(int index) const {
    const DataContItem* it = FindByIndex(index);
    return it ? it->name : XString();
}

XString DataContList::GetSecondName(int index) const {
    const DataContItem* it = FindByIndex(index);
    return it ? it->secondName : XString();
}

bool DataContList::GetParamFlag(int index) const {
    const DataContItem* it = FindByIndex(index);
    return it ? it->flag1 : false;
}

void DataContList::SetValue(int index, DataCont value) {
    const DataContItem* it = FindByIndex(index);
    if (it) const_cast<DataContItem*>(it)->value = value;
}

void DataContList::SetValue(XString name, DataCont value) {
    for (auto& g : groups_)
        for (auto& it : g.second)
            if (same_name(it.name, name)) it.value = value;
}

DataContList MakeParamList(std::initializer_list<DataCont> values) {
    DataContList list;
    list.Reserve(values.size());
    for (const DataCont& v : values) list.Add(v);
    return list;
}

void DataContList::Reserve(size_t count) {
    if (count == 0 || !groups_.empty()) return;
    groups_.emplace_back(0u, std::vector<DataContItem>());
    groups_.back().second.reserve(count);
}
