// The fixture of the ini tests: a fake simulator root, and reads through
// the cache or past it.
#pragma once

#include <gtest/gtest.h>

#include "core/datacont.h"
#include "core/ini.h"
#include "sim_root.h"

namespace coretest {

class Ini : public ::testing::Test {
protected:
    coretest::SimRoot sim;

    XString get(const char* section, const char* key, bool* found = nullptr)
    {
        DataCont v;
        bool ok = global_get_ini_value(section, key, &v);
        if (found)
            *found = ok;
        return v.GetType() == DC_TEXT ? v.GetString() : v.GetText(2);
    }
    // Reads past the cache, from the file.
    XString from_file(const char* section, const char* key, bool* found = nullptr)
    {
        DataCont v;
        IniWorker worker;
        bool ok = worker.GetValue(section, key, &v);
        if (found)
            *found = ok;
        return v.GetString();
    }
};

}  // namespace coretest
