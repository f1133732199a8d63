# Everything the project takes from the system: JUCE, the Faust architecture
# headers, the codecs Debian's JUCE expects us to link, GoogleTest and Benchmark.

find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(TONQUIL_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg zlib)

find_path(FAUST_INCLUDE_DIR faust/dsp/dsp.h REQUIRED)
add_library(faust_headers INTERFACE)
target_include_directories(faust_headers SYSTEM INTERFACE "${FAUST_INCLUDE_DIR}")
add_library(faust::headers ALIAS faust_headers)
