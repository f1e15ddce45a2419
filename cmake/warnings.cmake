# Compiler warnings of the project's own targets (the program, the library, tests, benchmark, fuzz
# targets and the icon baker): -Wall -Wextra, and with ZELTO_WERROR=ON any warning fails the build.
#
#   zelto_warnings(<target>)
#
# ZELTO_WERROR is on by default when CI=true is in the environment at the first configure (CI runs
# test.sh on a clean clone) and Zelto is the top-level project: a project that takes Zelto in with
# add_subdirectory decides for itself. Qt's headers come in as system headers and do not count; the
# code moc and rcc write is compiled with the target's options and is warning-free as well.

include_guard(GLOBAL)

set(_zelto_werror_default OFF)
if(PROJECT_IS_TOP_LEVEL AND "$ENV{CI}")
    set(_zelto_werror_default ON)
endif()
option(ZELTO_WERROR "Fail the build on any compiler warning in Zelto's own targets" ${_zelto_werror_default})

function(zelto_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${ZELTO_WERROR}>:-Werror>)
    endif()
endfunction()
