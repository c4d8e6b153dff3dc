# FreeType 2.12.1+dfsg-5+deb12u4 emcc 3.1.6
# The answers of its configure checks for WebAssembly, written by scripts/build-web-deps.
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
