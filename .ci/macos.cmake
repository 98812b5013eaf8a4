# Compile and link every program for macOS with Zig's clang, which carries
# macOS's headers and system library stubs. .ci/run names the directory of
# its wrappers (c++, ar, ranlib, include/) in VARNOK_ZIG_WRAPPERS and the
# processor (x86_64 or aarch64) in VARNOK_MACOS_ARCH.
# zlib is part of macOS, but Zig carries no stub of it: .ci/macos/ holds one,
# and a package file that points at the JSON headers alone, so that no Linux
# header is ever seen.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR $ENV{VARNOK_MACOS_ARCH})
set(macos ${CMAKE_CURRENT_LIST_DIR}/macos)
set(CMAKE_CXX_COMPILER $ENV{VARNOK_ZIG_WRAPPERS}/c++)
set(CMAKE_AR $ENV{VARNOK_ZIG_WRAPPERS}/ar CACHE FILEPATH "")
set(CMAKE_RANLIB $ENV{VARNOK_ZIG_WRAPPERS}/ranlib CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR $ENV{VARNOK_ZIG_WRAPPERS}/include CACHE PATH "")
set(ZLIB_LIBRARY ${macos}/libz.tbd CACHE FILEPATH "")
set(nlohmann_json_DIR ${macos} CACHE PATH "")
set(VARNOK_TESTS OFF CACHE BOOL "")
