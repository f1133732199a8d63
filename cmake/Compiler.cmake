# Compiler launcher and sanitizer switches shared by every target.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # Without a hashed working directory and with paths taken relative to the
    # source tree, every build folder shares one cache of JUCE's objects.
    set(tonquil_ccache "${CMAKE_COMMAND}" -E env
        "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${CCACHE_PROGRAM}")
    set(CMAKE_C_COMPILER_LAUNCHER ${tonquil_ccache})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${tonquil_ccache})
endif()

if(TONQUIL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
