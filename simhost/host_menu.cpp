// Menus of the menu bar, with clicks for tests.
#include <memory>
#include <unordered_set>

#include "XPLMMenus.h"
#include "simhost/host_internal.h"

namespace simhost {
namespace {

struct Menu;

struct Item {
    std::string name;
    void* ref = nullptr;
    XPLMCommandRef command = nullptr;
    bool separator = false;
    bool enabled = true;
    XPLMMenuCheck check = xplm_Menu_NoCheck;
    XPLMPluginID owner = 0;
    Menu* submenu = nullptr;
};

struct Menu {
    std::string name;
    Menu* parent = nullptr;
    XPLMMenuHandler_f handler = nullptr;
    void* ref = nullptr;
    XPLMPluginID owner = 0;  // 0: the simulator's own menu
    bool alive = true;
    std::vector<Item> items;
};

struct Menus {
    std::vector<std::unique_ptr<Menu>> all;
    std::unordered_set<const Menu*> handles;
    Menu* plugins = nullptr;
    Menu* aircraft = nullptr;
    std::vector<Menu*> bar;  // top-level menus in the menu bar
};

Menus& menus() {
    static Menus m;
    return m;
}

Menu* make(const std::string& name, XPLMPluginID owner) {
    auto& m = menus();
    m.all.push_back(std::make_unique<Menu>());
    Menu* menu = m.all.back().get();
    menu->name = name;
    menu->owner = owner;
    m.handles.insert(menu);
    return menu;
}

Menu* live(XPLMMenuID id) {
    auto* m = static_cast<Menu*>(id);
    return m && menus().handles.count(m) && m->alive ? m : nullptr;
}

// Item indexes count only the calling plug-in's own items of a menu.
Item* item_at(Menu& menu, int index) {
    if (index < 0) return nullptr;
    const XPLMPluginID me = current_plugin();
    int n = 0;
    for (auto& it : menu.items) {
        if (menu.owner != 0 || it.owner == me) {
            if (n == index) return &it;
            ++n;
        }
    }
    return nullptr;
}

int own_count(Menu& menu) {
    const XPLMPluginID me = current_plugin();
    int n = 0;
    for (auto& it : menu.items)
        if (menu.owner != 0 || it.owner == me) ++n;
    return n;
}

int append(Menu& menu, Item item) {
    item.owner = current_plugin();
    int index = own_count(menu);
    menu.items.push_back(std::move(item));
    return index;
}

void destroy(Menu* menu) {
    if (!menu || !menu->alive) return;
    menu->alive = false;
    for (auto& it : menu->items) destroy(it.submenu);
    menu->items.clear();
    if (menu->parent)
        for (auto& it : menu->parent->items)
            if (it.submenu == menu) it.submenu = nullptr;
    std::erase(menus().bar, menu);
}

std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

Menu* top_menu(const std::string& name) {
    auto& m = menus();
    for (Menu* menu : m.bar)
        if (menu->alive && menu->name == name) return menu;
    return nullptr;
}

Item* find_item(Menu& menu, const std::string& name) {
    for (auto& it : menu.items)
        if (!it.separator && it.name == name) return &it;
    return nullptr;
}

// Walks a path; returns the menu holding the last item and that item (null
// when the path names a menu).
std::pair<Menu*, Item*> walk(const std::string& path) {
    auto parts = split_path(path);
    Menu* menu = top_menu(parts[0]);
    if (!menu) throw std::runtime_error("simhost: no menu \"" + parts[0] + "\" in the menu bar");
    Item* item = nullptr;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (item) {
            if (!item->submenu) throw std::runtime_error("simhost: menu item \"" + item->name + "\" has no sub-menu (" + path + ")");
            menu = item->submenu;
        }
        item = find_item(*menu, parts[i]);
        if (!item) throw std::runtime_error("simhost: no menu item \"" + parts[i] + "\" (" + path + ")");
    }
    return {menu, item};
}

}  // namespace

void click_menu(const std::string& path) {
    auto [menu, item] = walk(path);
    if (!item) throw std::runtime_error("simhost: \"" + path + "\" is a menu, not an item");
    if (item->submenu) throw std::runtime_error("simhost: \"" + path + "\" opens a sub-menu");
    if (!item->enabled) throw std::runtime_error("simhost: menu item \"" + path + "\" is disabled");
    if (item->command) {
        XPLMCommandOnce(item->command);
        return;
    }
    if (!menu->handler) throw std::runtime_error("simhost: menu of \"" + path + "\" has no handler");
    simhost::detail::PluginCallback ctx(menu->owner, CallbackKind::Menu, path);
    menu->handler(menu->ref, item->ref);
}

std::vector<std::string> menu_items(const std::string& path) {
    auto [menu, item] = walk(path);
    if (item) {
        if (!item->submenu) throw std::runtime_error("simhost: \"" + path + "\" has no sub-menu");
        menu = item->submenu;
    }
    std::vector<std::string> names;
    for (auto& it : menu->items) names.push_back(it.separator ? "-" : it.name);
    return names;
}

namespace detail {

void reset_menus() {
    auto& m = menus();
    m.bar.clear();
    m.handles.clear();
    m.all.clear();
    m.plugins = make("Plugins", 0);
    m.aircraft = make("Aircraft", 0);
    m.bar = {m.aircraft, m.plugins};
}

int count_plugin_menus(XPLMPluginID id) {
    auto& m = menus();
    int n = 0;
    for (auto& p : m.all)
        if (p->alive && p->owner == id) ++n;
    for (Menu* root : {m.plugins, m.aircraft})
        for (const Item& it : root->items)
            if (it.owner == id) ++n;
    return n;
}

void forget_plugin_menus(XPLMPluginID id) {
    auto& m = menus();
    for (auto& p : m.all)
        if (p->alive && p->owner == id) destroy(p.get());
    for (Menu* root : {m.plugins, m.aircraft})
        std::erase_if(root->items, [id](const Item& it) { return it.owner == id; });
}

}  // namespace detail
}  // namespace simhost

using simhost::Menu;

XPLM_API XPLMMenuID XPLMFindPluginsMenu(void) {
    SIMHOST_ENTRY(nullptr);
    return simhost::menus().plugins;
}

XPLM_API XPLMMenuID XPLMFindAircraftMenu(void) {
    SIMHOST_ENTRY(nullptr);
    return simhost::menus().aircraft;
}

XPLM_API XPLMMenuID XPLMCreateMenu(const char* inName, XPLMMenuID inParentMenu, int inParentItem,
                                   XPLMMenuHandler_f inHandler, void* inMenuRef) {
    SIMHOST_ENTRY(nullptr);
    Menu* parent = nullptr;
    simhost::Item* slot = nullptr;
    if (inParentMenu) {
        parent = simhost::live(inParentMenu);
        if (!parent) return nullptr;
        slot = simhost::item_at(*parent, inParentItem);
        if (!slot || slot->separator) return nullptr;
    }
    Menu* menu = simhost::make(inName ? inName : "", simhost::current_plugin());
    menu->parent = parent;
    menu->handler = inHandler;
    menu->ref = inMenuRef;
    if (slot) {
        simhost::destroy(slot->submenu);
        slot->submenu = menu;
    } else {
        simhost::menus().bar.push_back(menu);
    }
    return menu;
}

XPLM_API void XPLMDestroyMenu(XPLMMenuID inMenuID) {
    SIMHOST_ENTRY();
    Menu* m = simhost::live(inMenuID);
    if (m && m->owner != 0) simhost::destroy(m);
}

XPLM_API void XPLMClearAllMenuItems(XPLMMenuID inMenuID) {
    SIMHOST_ENTRY();
    Menu* m = simhost::live(inMenuID);
    if (!m) return;
    const XPLMPluginID me = simhost::current_plugin();
    for (auto& it : m->items)
        if (m->owner != 0 || it.owner == me) simhost::destroy(it.submenu);
    std::erase_if(m->items, [&](const simhost::Item& it) { return m->owner != 0 || it.owner == me; });
}

XPLM_API int XPLMAppendMenuItem(XPLMMenuID inMenu, const char* inItemName, void* inItemRef,
                                int /*inDeprecatedAndIgnored*/) {
    SIMHOST_ENTRY(-1);
    Menu* m = simhost::live(inMenu);
    if (!m) return -1;
    simhost::Item item;
    item.name = inItemName ? inItemName : "";
    item.ref = inItemRef;
    return simhost::append(*m, std::move(item));
}

XPLM_API int XPLMAppendMenuItemWithCommand(XPLMMenuID inMenu, const char* inItemName,
                                           XPLMCommandRef inCommandToExecute) {
    SIMHOST_ENTRY(-1);
    Menu* m = simhost::live(inMenu);
    if (!m) return -1;
    simhost::Item item;
    item.name = inItemName ? inItemName : "";
    item.command = inCommandToExecute;
    return simhost::append(*m, std::move(item));
}

XPLM_API void XPLMAppendMenuSeparator(XPLMMenuID inMenu) {
    SIMHOST_ENTRY();
    Menu* m = simhost::live(inMenu);
    if (!m) return;
    simhost::Item item;
    item.separator = true;
    simhost::append(*m, std::move(item));
}

XPLM_API void XPLMSetMenuItemName(XPLMMenuID inMenu, int inIndex, const char* inItemName,
                                  int /*inDeprecatedAndIgnored*/) {
    SIMHOST_ENTRY();
    Menu* m = simhost::live(inMenu);
    if (!m || !inItemName) return;
    if (auto* it = simhost::item_at(*m, inIndex)) it->name = inItemName;
}

XPLM_API void XPLMCheckMenuItem(XPLMMenuID inMenu, int index, XPLMMenuCheck inCheck) {
    SIMHOST_ENTRY();
    Menu* m = simhost::live(inMenu);
    if (!m) return;
    if (auto* it = simhost::item_at(*m, index)) it->check = inCheck;
}

XPLM_API void XPLMCheckMenuItemState(XPLMMenuID inMenu, int index, XPLMMenuCheck* outCheck) {
    SIMHOST_ENTRY();
    Menu* m = simhost::live(inMenu);
    if (!m || !outCheck) return;
    if (auto* it = simhost::item_at(*m, index)) *outCheck = it->check;
}

XPLM_API void XPLMEnableMenuItem(XPLMMenuID inMenu, int index, int enabled) {
    SIMHOST_ENTRY();
    Menu* m = simhost::live(inMenu);
    if (!m) return;
    if (auto* it = simhost::item_at(*m, index)) it->enabled = enabled != 0;
}

XPLM_API void XPLMRemoveMenuItem(XPLMMenuID inMenu, int inIndex) {
    SIMHOST_ENTRY();
    Menu* m = simhost::live(inMenu);
    if (!m) return;
    simhost::Item* it = simhost::item_at(*m, inIndex);
    if (!it) return;
    simhost::destroy(it->submenu);
    m->items.erase(m->items.begin() + (it - m->items.data()));
}
