// The frame's menu and its accelerator keys.
#include "ui/MainMenu.h"

#include "ui/FrameCommands.h"

namespace tolmar {

std::string MenuItem::MenuText() const {
  return ShortcutLabel.empty() ? Text : Text + "\t" + ShortcutLabel;
}

const std::vector<MenuPopup>& MainMenu() {
  static const std::vector<MenuPopup> menu = {
      {"File", {{"Open", "F3", CM_OPEN}, {"Save", "F2", CM_SAVE}, {}, {"Exit", "", CM_EXIT}}},
      {"Edit",
       {{"Cut", "Shift+Del", CM_CUT},
        {"Copy", "Ctrl+Ins", CM_COPY},
        {"Paste", "Shift+Ins", CM_PASTE},
        {"Clear", "Ctrl+Del", CM_CLEAR},
        {},
        {"Select Block", "Alt-S", CM_SELECT_BLOCK}}},
      {"Window", {{"Tile", "", CM_TILE}, {"Cascade", "", CM_CASCADE}}},
      {"Control",
       {{"General", "", CM_GENERAL},
        {"Spaces", "", CM_SPACES},
        {"'if' Statements", "", CM_IF_STATEMENTS},
        {"Indentation", "", CM_BLOCKS},
        {"Capitalization Rules", "", CM_CAP_RULES},
        {},
        {"Save Style", "", CM_SAVE_STYLE},
        {"Load Style", "", CM_LOAD_STYLE},
        {"Reset to Defaults", "", CM_RESET_STYLE}}},
      {"Format",
       {{"Reformat Source", "", CM_REFORMAT},
        {"Align with other", "Alt-L", CM_ALIGN},
        {},
        {"Replace Original File", "", CM_REPLACE}}},
      {"Traverse",
       {{"Definition", "Alt-D", CM_DEFINITION},
        {"Relaxed", "Alt-R", CM_RELAXED},
        {"Inherited", "Alt-I", CM_INHERITED},
        {"Backtrack", "Alt-B", CM_BACKTRACK}}},
      {"About", {{"Product Support", "", CM_SUPPORT}, {"Copyright", "", CM_COPYRIGHT}}},
      {"Help", {{"Help", "F1", CM_HELP}}},
  };
  return menu;
}

const std::vector<Accelerator>& Accelerators() {
  using K = AcceleratorKey;
  static const std::vector<Accelerator> table = {
      {K::F3, false, false, false, CM_OPEN},       {K::F2, false, false, false, CM_SAVE},
      {K::Delete, true, false, false, CM_CUT},     {K::Insert, false, true, false, CM_COPY},
      {K::Insert, true, false, false, CM_PASTE},   {K::Delete, false, true, false, CM_CLEAR},
      {K::S, false, false, true, CM_SELECT_BLOCK}, {K::L, false, false, true, CM_ALIGN},
      {K::D, false, false, true, CM_DEFINITION},   {K::R, false, false, true, CM_RELAXED},
      {K::I, false, false, true, CM_INHERITED},    {K::B, false, false, true, CM_BACKTRACK},
      {K::F1, false, false, false, CM_HELP},
  };
  return table;
}

}  // namespace tolmar
