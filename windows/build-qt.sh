#!/usr/bin/env bash
# Builds Qt's qtbase for 64-bit Windows with Debian's MinGW-w64 cross compiler, from Debian's own
# qt6-base source package and with the host's Qt tools of the same version (moc, rcc, uic from
# qt6-base-dev-tools): Debian 13's Qt 6.8.2, the version `make windows` takes (the source edits
# below are for 6.4 and change nothing in 6.8). Packs it as the tarball `make windows` unpacks:
# Core, Gui, Widgets and Test as DLLs, the windows, offscreen and minimal platform plugins, the
# Windows styles, the GIF and ICO image plugins. About an hour on two cores.
# Usage: windows/build-qt.sh CACHE_DIR TARBALL_NAME   (`make windows-qt` gives both)
set -euo pipefail
cache=$(mkdir -p "$1" && cd "$1" && pwd)
name=$2
work=$cache/qt-build
prefix=$work/qt6-mingw
mkdir -p "$work"
cd "$work"

# Debian's source of the host's Qt: `apt-get source` needs a deb-src line in the APT sources.
if ! ls qt6-base_*.orig.tar.xz > /dev/null 2>&1; then
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    apt-get source --download-only "qt6-base=$version" || {
        echo "Cannot fetch Debian's qt6-base source: add a deb-src line to the APT sources" \
             "and run apt-get update" >&2
        exit 1
    }
fi
if [ ! -d qtbase ]; then
    tar xJf qt6-base_*.orig.tar.xz
    mv qtbase-everywhere-src-* qtbase
    # Debian's source leaves out the Wintab (pen tablet) header: the Windows platform plugin is
    # built without tablet support.
    (
        cd qtbase/src/plugins/platforms/windows
        sed -i 's/QT_CONFIG(tabletevent)/0 \/* no Wintab header in this source *\//' \
            qwindowscontext.cpp qwindowspointerhandler.cpp qwindowspointerhandler.h
        sed -i 's/CONDITION QT_FEATURE_tabletevent/CONDITION FALSE/' CMakeLists.txt
        # Qt 6.4 without OpenGL still reaches for its dynamic-GL context here.
        sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
            qwindowswindow.cpp
        # The Direct2D platform plugin shares those tablet sources; nothing here needs it.
        sed -i 's/^if(QT_FEATURE_direct2d1_1 AND QT_FEATURE_directwrite)/if(FALSE)/' \
            ../CMakeLists.txt
    )
fi

# The compilers, kept inside the installed Qt, whose own toolchain file then loads them from
# wherever the tarball is unpacked.
mkdir -p "$prefix"
cat > "$prefix/mingw-w64-x86_64.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN

cmake -G Ninja -S qtbase -B build \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_gif=ON -DFEATURE_jpeg=OFF \
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_accessibility=ON
nice -n 10 cmake --build build -j"$(nproc)"
cmake --install build

# Qt's toolchain file must find the compilers relative to itself once unpacked elsewhere.
toolchain=$prefix/lib/cmake/Qt6/qt.toolchain.cmake
sed -i "s|\"$prefix/mingw-w64-x86_64.cmake\"|\"\${CMAKE_CURRENT_LIST_DIR}/../../../mingw-w64-x86_64.cmake\"|" \
    "$toolchain"
if grep -q "$work" "$toolchain"; then
    echo "Qt's toolchain file still names the build folder: $toolchain" >&2
    exit 1
fi

tar cJf "$cache/$name.tar.xz.part" -C "$work" qt6-mingw
mv "$cache/$name.tar.xz.part" "$cache/$name.tar.xz"
echo "Qt for Windows: $cache/$name.tar.xz"
