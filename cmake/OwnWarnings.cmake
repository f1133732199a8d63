# Warnings for the project's own code. JUCE and Faust headers come in as
# system includes so that only our code has to be warning-free.

add_library(tonquil_warnings INTERFACE)
target_compile_options(tonquil_warnings INTERFACE -Wall -Wextra)
add_library(tonquil::warnings ALIAS tonquil_warnings)
