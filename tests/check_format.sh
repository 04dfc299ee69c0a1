#!/bin/sh
# Fails when a C++ source differs from what clang-format makes of it; `make format` fixes that.
cd "$1" || exit 2
unformatted=$(find engine Classes tests bench proj.linux tools -name '*.h' -o -name '*.cpp' |
  while read -r file; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || echo "$file"
  done)
if [ -n "$unformatted" ]; then
  echo "not formatted with the repository's .clang-format (run make format):"
  echo "$unformatted"
  exit 1
fi
echo "every C++ source is formatted"
