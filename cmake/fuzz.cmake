# Fuzzing build (clang + libFuzzer): configured only with -DPLINTHAR_FUZZ=ON,
# never part of the normal build or of `make test`. scripts/fuzz.sh sets it up.
# The whole library is instrumented for coverage and checked by AddressSanitizer
# and UndefinedBehaviorSanitizer; each harness links libFuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "PLINTHAR_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                    -fno-omit-frame-pointer -DPLINTHAR_FUZZING=1)
add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
