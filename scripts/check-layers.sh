#!/bin/sh
# Checks the layers of the demo's folders: a folder includes headers of its own folder
# and of the folders below it, never of a folder above it or of a peer. Bottom to top:
#   platform -> app -> resources, scene (peers) -> effects -> scenes -> runtime -> app/shell
# Every static library links only the layers below it, but all of them share one include
# root, so an upward include can still compile: this check is what refuses it. Prints
# each include that breaks the order as file:line and fails when there is one.
set -eu
cd "$(dirname "$0")/.."
find platform app app/shell resources scene effects scenes runtime -maxdepth 1 -type f \
     \( -name '*.cpp' -o -name '*.h' \) | sort -u | xargs awk '
BEGIN {
    n = split("platform app resources scene effects scenes runtime app/shell", folders, " ")
    split("0 1 2 2 3 4 5 6", levels, " ")
    for (i = 1; i <= n; i++)
        level[folders[i]] = levels[i] + 0
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    path = $0
    sub(/^[^"]*"/, "", path)
    sub(/".*$/, "", path)
    if (index(path, "/") == 0)
        next # a header beside the file
    to = path
    sub(/\/[^\/]*$/, "", to)
    from = FILENAME
    sub(/\/[^\/]*$/, "", from)
    if (to == from || ((to in level) && level[to] < level[from]))
        next
    printf "%s:%d: %s may not include %s\n", FILENAME, FNR, from, to
    failed = 1
}
END { exit failed ? 1 : 0 }' || exit 1
