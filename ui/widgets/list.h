// Lists filled from the window's loaded rows (types LIST and FIXED_LIST):
// columns with format tags, units, combo texts, pictures, stars and hooks,
// money and row colours, scrolling and row selection.
#pragma once

#include <vector>

#include "database/db_row.h"
#include "ui/element.h"

// The text of a list cell for a format tag ("[waeh]", "[dist]", ...);
// untagged values as their text (numbers with 2 decimals).
XString FormatListCell(const DataCont& v, const XString& tag);
// A date as day and month, in the order and with the separator of the date
// format setting ("21-12", or "12/21"); empty for an empty value.
XString FormatDayMonth(const DataCont& v);
// The unit a column tag adds to the caption (" km", " KG", a currency
// sign, or " " + a unit text); empty for the other tags.
XString ColumnUnit(const XString& tag);

// What a list column asks of the row's width: its natural width (caption
// and cells whole, with margins), the width that still shows them whole
// with the least margins, the least width that keeps its caption (and, in
// wrapped lists, its widest word) whole, and whether it holds a picture,
// stars or a check mark, which keep their natural width; and the room
// beyond whole that keeps its text clear of the list's frame (part of its
// natural width).
struct ColumnNeed {
    int natural = 0;
    int whole = 0;
    int least = 0;
    bool fixed = false;
    int inset = 0;
};
// Shares total among the columns. When every column's natural width fits,
// the spare width goes to them in proportion to their natural widths.
// Otherwise fixed columns keep theirs and every other column gets its least
// width; what remains makes whole as many columns as it can, those that
// need least first; when all are whole, each gets its inset as far as the
// remainder allows, and the rest goes towards the natural widths, the
// columns least short first. When even the least widths do not fit, fixed
// columns keep theirs, as many other columns as fit get their least width,
// the narrowest first, and the rest share what is left.
std::vector<int> ShareColumnWidths(const std::vector<ColumnNeed>& needs, int total);
// The text with every word (blank-separated) wider than width cut to fit
// with "...", so that wrapping breaks rows at blanks only.
XString CutLongWords(const XString& text, int width, int slot);

class XList : public XElement {
public:
    enum class Kind { Text, Star, Hook };

    struct Column {
        XString caption;
        XString text1;
        XString field;
        XString tag;     // format tag or unit text of the record
        XString format;  // the format tag in effect
        int align = ALIGN_LEFT;
        Kind kind = Kind::Text;
        XString unit;
        bool flag = false;  // swaps the money colours of this column
        int width = 0;
        int wholeWidth = 0;  // caption and cells whole with the least margins
        int leastWidth = 0;  // keeps the caption (and the widest word) whole
        int inset = 0;       // room beyond whole that keeps the text off the frame
        bool fixed = false;  // a picture, star or check-mark column
        bool isCombo = false;
        std::vector<ComboRow> comboItems;
    };

    struct RowColorRule {
        std::vector<int> ids;
        XString column;
        Int_COLOR colour;
    };

    struct Cell {
        XString text;
        DataCont raw;
    };

    XList(ElementDesc desc, XWindow* owner, Int_RECT area, int type);

    // A column of a record whose caption is the given text: "[STAR]" and
    // "[HOOK]" make star and check-mark columns, and the first caption tag
    // found is taken out of the caption (a format tag among them formats the
    // cells unless the record's tag does).
    static Column MakeColumn(XString caption, const SubElementDesc& s, bool multi);

    // ---- columns and rows ----
    void AddSubElement(const SubElementDesc& s) override;
    void AddColumn(const SubElementDesc& s);
    // Takes the window's rows: columns from the first row when the table
    // gave none, formatted cells, combo texts, pictures (asked once). The
    // rows of the list's own window are formatted as they are first needed
    // (drawn, read or coloured) beyond the first ones that measure the
    // columns, so a list of a hundred thousand rows fills in the time of a
    // few hundred; the list then reads them from the window until its next
    // fill. Other rows are formatted at once.
    void FillFromRows(const std::vector<DBRow>& rows);
    // Marks row i as selected (-1: none) and scrolls it into view.
    void MarkRow(int i);
    int Selected() const { return selected; }
    int RowCount() const { return rowCount; }
    const std::vector<Column>& Columns() const { return columns; }
    const XString& CellText(int row, int col) const { return RowCells(row)[col].text; }
    // The colour of a cell's text (row rules, money colours, or none).
    bool CellColour(int row, int col, Int_COLOR& out) const;
    // The row at screen height y; -1 when none.
    int RowAt(int y) const;
    Int_RECT RowRect(int row) const;
    int RowHeight() const;
    int VisibleRows() const;
    int FirstVisible() const { return firstVisible; }

    // ---- element slots ----
    void Draw(Int_RECT clip) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnDrag(int x, int y) override;
    void OnDragEnd(int x, int y) override;
    int OnMouseWheel(int x, int y, int axis, int clicks) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    void ClearList() override;
    void SetListColorMode(bool on) override;
    void SetListColumnFlag(XString col, bool on) override;
    void SetRowColors(std::vector<int> ids, XString col, Int_COLOR c) override;
    void ClearRowColors() override;
    // "[only_date]" cells show day and month only, for lists whose dates lie
    // within days of today; takes effect with the next rows.
    void SetDatesWithoutYear(bool on) { datesWithoutYear = on; }

protected:
    // Multi-lists: taller rows with wrapped cells.
    virtual bool WrapCells() const { return false; }
    void LayoutColumns(int totalWidth);
    // How much further in from the frame the column's text ends: the last
    // column's right-aligned text keeps clear of it when there is room.
    int EdgeInset(size_t col) const;
    void ScrollTo(int row);
    const texture_info* PictureFor(const XString& field, const DataCont& raw);
    void DrawCell(int row, int col, Int_RECT r, Int_COLOR tc);
    Int_RECT ThumbRect() const;
    // A row as the list shows it: its cells, and its values of the row
    // colour rules' columns the list does not show.
    struct Line {
        bool formatted = false;
        std::vector<Cell> cells;
        std::vector<std::pair<XString, int>> ruleKeys;
    };
    // A row's line, formatted now when it was not yet.
    const Line& RowLine(int row) const;
    const std::vector<Cell>& RowCells(int row) const { return RowLine(row).cells; }
    // Formats the row into its line.
    void FormatRow(size_t index, const DBRow& row) const;
    // Empties the rows; many formatted ones are freed off this thread.
    void DropLines();

    std::vector<Column> columns;
    bool autoColumns = false;
    // The lines in blocks of kBlockRows rows, each block made when one of
    // its rows is first formatted: filling a list of many rows makes no
    // line for each.
    static constexpr size_t kBlockRows = 256;
    mutable std::vector<std::vector<Line>> blocks;
    int rowCount = 0;
    mutable size_t formattedRows = 0;
    // The window's rows the rows still to format are read from (null when
    // every row is formatted), and where they lay when filled.
    const std::vector<DBRow>* pendingRows = nullptr;
    const DBRow* pendingData = nullptr;
    std::vector<texture_info> textures;
    std::vector<RowColorRule> colorRules;
    bool colorMode = false;
    bool datesWithoutYear = false;
    int firstVisible = 0;
    int selected = -1;
    bool firstDrawDone = false;
    bool thumbDrag = false;
    int thumbGrab = 0;
    int grabFirst = 0;
    std::vector<int> shownWidths;
    int starTex[3] = {0, 0, 0};
    int hookTex = 0;
};

// Multi-column list with tall rows (type MULTI_LIST).
class XMultiList : public XList {
public:
    XMultiList(ElementDesc desc, XWindow* owner, Int_RECT area, int type);

protected:
    bool WrapCells() const override { return true; }
};

void RegisterListTypes();
