# Cross build for Linux AArch64 with Debian's cross compiler, linking the
# multiarch arm64 packages (zlib1g-dev:arm64, libgtest-dev:arm64,
# libgmock-dev:arm64). The programs and tests run through qemu-user. The
# emulator is pointed at the cross toolchain's own C library: the multiarch
# libc6:arm64 differs from it, and threads then hang for ever.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(cross_root /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR
    qemu-aarch64 -L ${cross_root} -E LD_LIBRARY_PATH=${cross_root}/lib)
