# `cpack -G DEB` in a build folder makes zenerosta_<version>_<arch>.deb from the install rules.
# dpkg-shlibdeps (dpkg-dev) finds the libraries the program links; the depends below are what it
# cannot see: plugins loaded at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenerosta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "music sorter with a Hungarian user interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Zenerosta finds the MP3 and WAV files of a folder tree, reads their ID3 tags
and shows every file as a line of a list. Songs are dragged into a selection,
put in order, played one after another and copied into a folder; both lists
can be saved, and the ID3v1 and ID3v2 tags of a file can be edited.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zenerosta developers <zenerosta@zenerosta.hu>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zenerosta.hu/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# playbin, typefinding and conversion come from -base; the MP3 decoder (mpg123audiodec), the ID3
# and WAV readers and pulsesink from -good; Qt's X11 window support from qt6-qpa-plugins, which
# libqt6gui6 only recommends; libavformat is loaded by the program itself when first needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base (>= 1.22), gstreamer1.0-plugins-good (>= 1.22), qt6-qpa-plugins, libavformat59")
# A sound server is usually there already and may be either; the window is laid out for Liberation
# Sans (DejaVu, which fontconfig brings, is wider); Wayland works through XWayland too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, fonts-liberation2, qt6-wayland")
include(CPack)
