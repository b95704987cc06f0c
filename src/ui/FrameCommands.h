// The command numbers the frame's menu and accelerators send.
#pragma once

namespace tolmar {

// Gives each frame command an explicit number, unique in this list, so adding or removing one
// shifts no other; whatever sends a command and whatever handles it must agree on the value.
enum FrameCommand : int {
  CM_EXIT = 1,
  CM_OPEN = 101,
  CM_SAVE = 102,
  CM_TILE = 201,
  CM_CASCADE = 202,
  CM_BLOCKS = 301,
  CM_CAP_RULES = 302,
  CM_GENERAL = 303,
  CM_REFORMAT = 304,
  CM_REPLACE = 305,
  CM_RESET_STYLE = 306,
  CM_SPACES = 307,
  CM_IF_STATEMENTS = 308,
  CM_ALIGN = 309,
  CM_SAVE_STYLE = 310,
  CM_LOAD_STYLE = 311,
  CM_SUPPORT = 402,
  CM_COPYRIGHT = 404,
  CM_DEFINITION = 501,
  CM_BACKTRACK = 502,
  CM_INHERITED = 503,
  CM_RELAXED = 504,
  CM_SELECT_BLOCK = 506,
  CM_CUT = 551,
  CM_COPY = 552,
  CM_PASTE = 553,
  CM_CLEAR = 554,
  CM_HELP = 801,
};

}  // namespace tolmar
