# Settings every target of the project links through zenerosta_options.
add_library(zenerosta_options INTERFACE)
target_compile_options(zenerosta_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
target_compile_definitions(zenerosta_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)

if(ZENEROSTA_SANITIZE)
    target_compile_options(zenerosta_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(zenerosta_options INTERFACE -fsanitize=address,undefined)
endif()
