// The Inherited command as a command of the language server.
#include "shell/LspInherited.h"

#include "navigator/NavigationMenu.h"
#include "shell/LspNavigationHost.h"
#include "shell/LspText.h"

namespace tolmar {
namespace {

constexpr const char* kInherited = "tolmar.inherited";

RpcAnswer Inherited(LspContext& context, const Json& arguments) {
  if (!arguments.is_array() || arguments.size() != 1) {
    throw InvalidParamsError{std::string(kInherited) +
                             " takes one argument: {textDocument, position}"};
  }
  const Json& where = arguments[0];
  OpenDocument& open = ReadableDocument(context, where);
  const TextPosition position = RequestPosition(open, where);
  LspNavigationHost host(context.Documents, open, context.SearchPath);
  open.Document->PlaceCursor(position.Column, position.Line);
  const std::string ancestor = InheritedMenuCommand(host);
  if (ancestor.empty()) return Json(nullptr);  // the warning goes to the client
  // The name is the answer; the box that showed it on the desktop is not needed here.
  context.Messages.Take();
  return Json(ProtocolTextFromBytes(ancestor));
}

}  // namespace

Json ServerCommands() {
  return Json::array({kInherited});
}

RpcAnswer ExecuteCommand(LspContext& context, const Json& params) {
  const std::string command = StringMember(params, "command");
  if (command != kInherited) throw InvalidParamsError{"Unknown command " + command};
  return Inherited(context, params.value("arguments", Json::array()));
}

}  // namespace tolmar
