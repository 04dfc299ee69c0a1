#!/bin/sh
# Fails when a C++ source differs from what clang-format makes of it; `make format` fixes that.
cd "$1" || exit 2
unformatted=$(find engine backend Classes tests bench proj.linux proj.android proj.web tools fuzz -name '*.h' -o -name '*.cpp' |
  xargs -P 8 -n 16 clang-format --dry-run -Werror 2>&1 |
  grep -o '^[^: ]*\.\(h\|cpp\):' | sort -u | sed 's/:$//')
if [ -n "$unformatted" ]; then
  echo "not formatted with the repository's .clang-format (run make format):"
  echo "$unformatted"
  exit 1
fi
echo "every C++ source is formatted"
