# Warnings for every target, and for MSVC sources read as UTF-8 (the Russian texts are string literals).
if(MSVC)
    add_compile_options(/W4 /utf-8)
else()
    add_compile_options(-Wall -Wextra -Wshadow)
endif()

# Sanitizers for everything built here (libraries, the program, poster-tool, tests): a memory error or undefined
# behaviour stops the program at the faulty line instead of passing unnoticed. GCC and Clang.
option(POSTER_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The libFuzzer targets of tests/fuzz; libFuzzer comes with Clang only. The libraries get the fuzzer's coverage
# instrumentation as well, so that the fuzzer sees which paths an input takes through them.
option(POSTER_FUZZ "Build the libFuzzer targets of tests/fuzz (Clang, implies POSTER_SANITIZE)" OFF)
if(POSTER_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "POSTER_FUZZ needs Clang (libFuzzer), e.g. -DCMAKE_CXX_COMPILER=clang++-14")
    endif()
    set(POSTER_SANITIZE ON CACHE BOOL "" FORCE)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(POSTER_SANITIZE)
    if(MSVC)
        message(FATAL_ERROR "POSTER_SANITIZE needs GCC or Clang")
    endif()
    set(POSTER_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${POSTER_SANITIZER_FLAGS})
    add_link_options(${POSTER_SANITIZER_FLAGS})
endif()

# The hardening a Debian package is expected to have: checked string and memory functions in optimised builds,
# relocations made read-only at start. The sanitizers check memory functions themselves and do not combine with the
# checked variants.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    if(NOT POSTER_SANITIZE)
        add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    endif()
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
