# Sanitizer and fuzzing builds, both off by default so that a normal build is untouched.
#
#   ZELTO_SANITIZE=ON  everything built after this point (zelto_core, the program, the test harness
#                      and the tests) gets AddressSanitizer and UndefinedBehaviorSanitizer; any
#                      undefined behaviour ends the run. CTest runs the tests with leak checking and
#                      the suppressions of tests/lsan.supp (system libraries only).
#   ZELTO_FUZZ=ON      (clang only) the same sanitizers plus libFuzzer's coverage on the same code,
#                      and the fuzz targets of fuzz/.
#
# Included from the top-level CMakeLists.txt after the resources (the icon baker that runs at build
# time stays uninstrumented) and before zelto_core.

include_guard(DIRECTORY)

option(ZELTO_SANITIZE "Build zelto_core and the tests with AddressSanitizer and UBSan" OFF)
option(ZELTO_FUZZ "Build the libFuzzer targets of fuzz/ (needs clang)" OFF)

# float-cast-overflow: not in GCC's "undefined" set, and a real number too large for an int is
# undefined behaviour like any other.
set(_zelto_san_flags -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)

if(ZELTO_SANITIZE OR ZELTO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        message(FATAL_ERROR "ZELTO_SANITIZE and ZELTO_FUZZ need g++ or clang++")
    endif()
    add_compile_options(${_zelto_san_flags})
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

if(ZELTO_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZELTO_FUZZ needs clang++ (libFuzzer), e.g. -DCMAKE_CXX_COMPILER=clang++-14")
    endif()
    # Coverage for the fuzzer in every object; only the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/fuzz ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
endif()

if(ZELTO_SANITIZE)
    # CTest reads this file before it starts any test; the tests inherit its environment.
    set(_zelto_supp "${CMAKE_CURRENT_SOURCE_DIR}/tests/lsan.supp")
    set(_zelto_env "${CMAKE_CURRENT_BINARY_DIR}/zelto_sanitize_env.cmake")
    file(WRITE ${_zelto_env}
        "set(ENV{ASAN_OPTIONS} \"detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1\")\n"
        "set(ENV{UBSAN_OPTIONS} \"halt_on_error=1:print_stacktrace=1\")\n"
        "set(ENV{LSAN_OPTIONS} \"suppressions='${_zelto_supp}':print_suppressions=0\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_zelto_env})
endif()
