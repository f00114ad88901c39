#!/usr/bin/env bash
# Builds the Debian package of the console for teachers:
#   build-package/zorada_<version>_<arch>.deb
# with zorada and zorada-db in /usr/bin, the read-only program folder (pictures, documents,
# ready-made orders, templates, the shipped contests, the default settings) in /usr/share/zorada,
# the menu entry and its icons. The dependencies are those dpkg-shlibdeps finds for the linked
# shared libraries, plus what Qt loads at run time (packaging/Package.cmake). Install it with
#   sudo apt-get install ./build-package/zorada_<version>_<arch>.deb
# The package is built in a folder of its own, console targets only, so build/ of ./run.sh and
# ./test.sh stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build-package

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target zorada zorada-db

desktop-file-validate packaging/zorada.desktop
rm -f "$build"/zorada_*.deb
(cd "$build" && cpack -G DEB)
package=$(ls "$build"/zorada_*.deb)
echo "$package"
