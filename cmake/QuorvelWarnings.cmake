# Warnings are errors in our own sources; JUCE's module sources are compiled without them.
add_library (quorvel_warnings INTERFACE)
target_compile_options (quorvel_warnings INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Werror)
