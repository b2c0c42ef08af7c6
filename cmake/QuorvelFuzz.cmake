# The fuzz targets (fuzz/), built with clang as a project of their own inside this build, and a
# bounded run of each as a test. A longer run: the same command with a larger -runs.
find_program (CLANG clang REQUIRED)
find_program (CLANGXX clang++ REQUIRED)

include (ExternalProject)

set (fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add (quorvel_fuzz
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
    BINARY_DIR ${fuzz_dir}
    CMAKE_ARGS -DCMAKE_C_COMPILER=${CLANG} -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)

# Each run starts from the seeds and the inputs earlier runs kept, writes what it finds to the
# kept inputs, and a crashing input to the fuzz folder.
add_test (NAME state_chunk_fuzz
          COMMAND ${fuzz_dir}/StateFuzz.aaxplugin/Contents/x86_64-linux/state_chunk_fuzz
                  -runs=100000 -artifact_prefix=${fuzz_dir}/ ${fuzz_dir}/corpus/chunk ${fuzz_dir}/seeds/chunk)
add_test (NAME state_file_fuzz
          COMMAND ${fuzz_dir}/state_file_fuzz
                  -runs=500000 -artifact_prefix=${fuzz_dir}/ ${fuzz_dir}/corpus/file ${fuzz_dir}/seeds/file)
