# Settings every target of the project links through zenerosta_options.
add_library(zenerosta_options INTERFACE)
target_compile_options(zenerosta_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
target_compile_definitions(zenerosta_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)

# Only the test command's builds: a user's build must not fail on a newer compiler's warning.
if(ZENEROSTA_WERROR)
    target_compile_options(zenerosta_options INTERFACE -Werror)
endif()

if(ZENEROSTA_SANITIZE)
    target_compile_options(zenerosta_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(zenerosta_options INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz build instruments the core for libFuzzer's coverage and checks it with ASan and UBSan.
if(ZENEROSTA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZENEROSTA_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
    endif()
    target_compile_options(zenerosta_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer -g)
    target_link_options(zenerosta_options INTERFACE -fsanitize=address,undefined)
endif()
