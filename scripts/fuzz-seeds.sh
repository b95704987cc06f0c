#!/bin/sh
# Fills DIRECTORY/<target>/ with seed inputs made from the test fixtures:
#   scripts/fuzz-seeds.sh DIRECTORY
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="$1"
fixtures="$root/tests/fixtures"
mkdir -p "$seeds/FuzzSourceRuns" "$seeds/FuzzSymbolCache" "$seeds/FuzzStyleFile" \
  "$seeds/FuzzDictionary" "$seeds/FuzzCommandLine" "$seeds/FuzzEditingKeys" \
  "$seeds/FuzzLanguageServer"

find "$fixtures" -name '*.pas' | while read -r file; do
  cp "$file" "$seeds/FuzzSourceRuns/$(echo "$file" | sed "s|$fixtures/||; s|/|_|g")"
done

# A style record begins with its version; the rest is left to the fuzzer.
{ printf '4.00'; head -c 275 /dev/zero; } > "$seeds/FuzzStyleFile/version-only"
printf 'Begin\r\nTObject\r\nWriteLn\r\n' > "$seeds/FuzzDictionary/three-words"
printf 'TObject\r\ntobject\r\n\r\nX\r\n' > "$seeds/FuzzDictionary/case-twins"

printf '*.pas\n/B' > "$seeds/FuzzCommandLine/batch"
printf '*\n/B/S/R' > "$seeds/FuzzCommandLine/everything-replacing"
printf '*.PAS\n/bs\n/N' > "$seeds/FuzzCommandLine/silent-no-wait"
printf '/?' > "$seeds/FuzzCommandLine/usage"
printf 'o*.pas\n5\n7\n/B' > "$seeds/FuzzCommandLine/with-position"

# Editing keys: a fixture, 0xFF, then (kind, value) pairs: moves, typing, Enter, Ctrl+Y,
# a mouse selection, Ctrl+K B / Ctrl+K K and scrolling.
events='\001\003\001\010\002\170\002\171\000\001\002\031\004\021\005\065\006\065\002\013\002\102\002\013\002\113\007\201'
for file in "$fixtures"/formatter/*.pas; do
  { cat "$file"; printf '\377'; printf "$events"; } > "$seeds/FuzzEditingKeys/$(basename "$file")"
done
# The frame's commands between the edits (a kind of 0xF8 and the command's index): Select
# Block, typing, Definition, a move, Inherited, Reformat Source, a blank typed, Select Block
# again, Backtrack, Align.
commands='\001\003\001\003\370\000\002\170\002\073\370\001\001\010\370\003\370\005\002\040\370\000\370\004\370\006'
for file in "$fixtures"/formatter/*.pas "$fixtures"/navigator/commands/*.pas; do
  { cat "$file"; printf '\377'; printf "$commands"; } \
    > "$seeds/FuzzEditingKeys/commands-$(basename "$file")"
done

# The language server: a fixture's text, then NUL-separated message bodies (a change of the
# whole text, a broken body, an unknown method, a request at a line past the end).
for file in "$fixtures"/lsp/*.pas "$fixtures"/formatter/objects.pas; do
  {
    cat "$file"
    printf '\000{"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"x"},"contentChanges":[{"text":"begin end."}]}}'
    printf '\000{"jsonrpc":"2.0","id":900,"method":'
    printf '\000{"jsonrpc":"2.0","id":901,"method":"tolmar/unknown"}'
    printf '\000{"jsonrpc":"2.0","id":902,"method":"textDocument/definition","params":{"textDocument":{"uri":"x"},"position":{"line":99999,"character":0}}}'
  } > "$seeds/FuzzLanguageServer/$(basename "$file")"
done
# Bodies that reuse the ids of the session's own requests: each message is answered.
printf 'begin end.\000{"jsonrpc":"2.0","id":3}\000{"jsonrpc":"2.0","id":4,"method":"tolmar/unknown"}' \
  > "$seeds/FuzzLanguageServer/reused-ids"
