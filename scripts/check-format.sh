#!/bin/sh
# Checks that every C++ file of the repository is formatted as .clang-format says:
# prints the files that differ and fails when there is one.
set -eu
cd "$(dirname "$0")/.."
differ=0
for file in $(git ls-files '*.cpp' '*.h'); do
  if ! clang-format --style=file "$file" | cmp -s - "$file"; then
    echo "not formatted: $file (clang-format -i $file)"
    differ=1
  fi
done
exit $differ
