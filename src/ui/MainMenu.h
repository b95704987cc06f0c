// The menu MAINMENU and the accelerator table VODEDORIR of the frame window.
#pragma once

#include <string>
#include <vector>

namespace tolmar {

// One menu entry; a separator has command 0 and no text.
struct MenuItem {
  std::string Text;
  std::string ShortcutLabel;  // shown after a tab, "" for none
  int Command = 0;

  bool IsSeparator() const { return Command == 0; }
  // The text as the menu resource holds it: the item text, a tab and the shortcut label.
  std::string MenuText() const;
};

struct MenuPopup {
  std::string Title;
  std::vector<MenuItem> Items;
};

// The popups in menu-bar order: File, Edit, Window, Control, Format, Traverse, About, Help.
// The list of open windows is attached to the first popup (File).
const std::vector<MenuPopup>& MainMenu();

enum class AcceleratorKey { F1, F2, F3, Delete, Insert, B, D, I, L, R, S };

struct Accelerator {
  AcceleratorKey Key;
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  int Command = 0;
};

// VODEDORIR: exactly the thirteen keys of the menu's shortcuts.
const std::vector<Accelerator>& Accelerators();

}  // namespace tolmar
