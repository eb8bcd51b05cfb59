#include "core/csv.h"

#include "core/filereadwrite.h"
#include "core/strings.h"

bool CSVImportExport::ReadCsvFile(XString path, std::vector<CsvRow>& rows)
{
    rows.clear();
    FileReadWrite file;
    try {
        if (!file.OpenFile(path, true)) {
            file.CloseFile();
            return true;
        }
        CsvRow current;
        XString line;
        uint32_t number = 0;
        int32_t lineNo = 0;
        while (file.ReadLine(line, number)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            size_t open = line.find('[');
            size_t close = line.find(']');
            if (open != XString::npos && close != XString::npos) {
                current.columns.clear();
                XString inner = close > open ? XString(line.substr(open + 1, close - open - 1)) : XString();
                StringCutter cutter;
                uint32_t count = cutter.Cut(inner, ";");
                if (count > 0)
                    current.table = cutter.GetPart(0);
                for (uint32_t i = 1; i < count; ++i) {
                    CsvColumn col;
                    col.index = static_cast<int32_t>(i - 1);
                    col.name = cutter.GetPart(static_cast<int>(i));
                    current.columns.push_back(col);
                }
                continue;
            }
            // An empty line is no row. Columns a data line does not reach
            // keep the line before's values; a line without ";" is one field.
            XString bare = line;
            global_str_trim(bare);
            if (bare.empty())
                continue;
            StringCutter cutter;
            uint32_t count = cutter.Cut(line, ";");
            current.line = lineNo;
            current.fields = count == 0 ? 1 : static_cast<int32_t>(count);
            if (count == 0) {
                if (!current.columns.empty())
                    current.columns[0].value = bare;
            } else {
                for (uint32_t j = 0; j < count; ++j)
                    for (CsvColumn& col : current.columns)
                        if (col.index == static_cast<int32_t>(j))
                            col.value = cutter.GetPart(static_cast<int>(j));
            }
            rows.push_back(current);
        }
        file.CloseFile();
        return true;
    } catch (...) {
        file.CloseFile();
        return false;
    }
}
