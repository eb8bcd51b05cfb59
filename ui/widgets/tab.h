// Tab element: a list or bar of page entries; draws the children of its
// current page.
#pragma once

#include <vector>

#include "ui/element.h"

class XTab : public XElement {
public:
    struct Entry {
        int page = 0;
        XString caption;
        bool heading = false;
        bool locked = false;
        int iconTex = 0;
        XString iconFile;
        bool marked = false;
        Int_RECT rect;
    };

    XTab(ElementDesc desc, XWindow* owner, Int_RECT area);

    void AddTab(const SubElementDesc& s);
    void AddSubElement(const SubElementDesc& s) override;
    void Draw(Int_RECT clip) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetTabListOffset(int offset) override;

    void MarkSalesPage();
    void MarkPurchasePage();
    void SelectPage(int page);
    int CurrentPage() const { return current; }

    // The area its page children are laid out in.
    Int_RECT PageArea() const;
    // Lays the entries out for the tab's current rectangle.
    void LayoutEntries();
    // The entry at (x, y), or -1.
    int EntryAt(int x, int y) const;
    bool OnStrip(int x, int y) const { return EntryAt(x, y) >= 0; }

    std::vector<Entry> entries;
    int current = 1;
    int listOffset = 0;

private:
    int ColumnWidth() const;
    int pressedEntry = -1;
};

void RegisterTabType();
