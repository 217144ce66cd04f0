# What `cmake --install` puts under the prefix: the program, its menu entry, its AppStream
# metadata, its icon, its manual page and its licence. The data files live in data/.
include(GNUInstallDirs)

# Installing and packaging need only the program: they must not build every test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ZENEROSTA_APP_ID hu.zenerosta.Zenerosta)
set(data ${PROJECT_SOURCE_DIR}/data)

install(TARGETS zenerosta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${data}/${ZENEROSTA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/${ZENEROSTA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${data}/icons/${ZENEROSTA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${data}/icons/${size}x${size}/${ZENEROSTA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${data}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants manual pages compressed; man reads them either way. Built with the program, so
# whatever builds the program can install it.
add_custom_command(OUTPUT zenerosta.1.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${data}/zenerosta.1 zenerosta.1
    COMMAND gzip -9nf zenerosta.1
    DEPENDS ${data}/zenerosta.1
    VERBATIM)
add_custom_target(manpage DEPENDS zenerosta.1.gz)
add_dependencies(zenerosta manpage)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zenerosta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
