#!/usr/bin/python3
# Reads the session's applications menu as a freedesktop desktop's menu does (Debian's python3-xdg),
# and prints one line for each sub-menu and entry:
#   MENU <TAB> path of menu names <TAB> the name the menu shows
#   ENTRY <TAB> path of menu names <TAB> the entry's name <TAB> its desktop-file id
# The root menu is $XDG_CONFIG_DIRS/menus/${XDG_MENU_PREFIX}applications.menu.
import sys

import xdg.Menu


def walk(menu, path):
    for entry in menu.getEntries():
        if isinstance(entry, xdg.Menu.Menu):
            inner = path + [entry.Name]
            print("MENU\t%s\t%s" % ("/".join(inner), entry.getName()))
            walk(entry, inner)
        elif isinstance(entry, xdg.Menu.MenuEntry):
            print("ENTRY\t%s\t%s\t%s" % ("/".join(path), entry.DesktopEntry.getName(), entry.DesktopFileID))


walk(xdg.Menu.parse(), [])
sys.stdout.flush()
