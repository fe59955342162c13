# What `cmake --install` puts beside the program, and the Debian package
# `make package` builds from it (build/vantalo_<version>_<arch>.deb).
include(GNUInstallDirs)

set(VANTALO_MAINTAINER "Vantalo developers <support@vantalo.example>" CACHE STRING
  "Maintainer field of the Debian package")

# Every desktop entry: the program's menu entry and the wa:// link handler.
file(GLOB vantalo_desktop_entries CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*.desktop")
install(FILES ${vantalo_desktop_entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The same bubble AppIcon() draws, and PNG renderings of it for the
# desktops and tools that take no SVG.
install(FILES "${CMAKE_SOURCE_DIR}/resources/vantalo.svg"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(vantalo_icon_sizes 16 32 48 64 128 256)
set(vantalo_png_icons)
foreach(size IN LISTS vantalo_icon_sizes)
  set(png "${CMAKE_BINARY_DIR}/icons/${size}x${size}/vantalo.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
            --output "${png}" "${CMAKE_SOURCE_DIR}/resources/vantalo.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/resources/vantalo.svg" VERBATIM)
  list(APPEND vantalo_png_icons "${png}")
  install(FILES "${png}" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vantalo_icons ALL DEPENDS ${vantalo_png_icons})
install(FILES "${CMAKE_SOURCE_DIR}/resources/net.vantalo.Vantalo.metainfo.xml"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog go in compressed (-n: no time stamp, so the
# package is the same for the same sources).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(vantalo_man_page "${CMAKE_BINARY_DIR}/vantalo.1.gz")
set(vantalo_changelog "${CMAKE_BINARY_DIR}/changelog.gz")
configure_file("${CMAKE_SOURCE_DIR}/resources/changelog.in" "${CMAKE_BINARY_DIR}/changelog" @ONLY)
add_custom_command(OUTPUT "${vantalo_man_page}"
  COMMAND ${GZIP_PROGRAM} -9n -c "${CMAKE_SOURCE_DIR}/resources/vantalo.1" > "${vantalo_man_page}"
  DEPENDS "${CMAKE_SOURCE_DIR}/resources/vantalo.1" VERBATIM)
add_custom_command(OUTPUT "${vantalo_changelog}"
  COMMAND ${GZIP_PROGRAM} -9n -c "${CMAKE_BINARY_DIR}/changelog" > "${vantalo_changelog}"
  DEPENDS "${CMAKE_BINARY_DIR}/changelog" VERBATIM)
add_custom_target(vantalo_docs ALL DEPENDS "${vantalo_man_page}" "${vantalo_changelog}")
install(FILES "${vantalo_man_page}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Only for tags that are wrong about the package, each with its reason.
install(FILES "${CMAKE_SOURCE_DIR}/resources/lintian-overrides"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vantalo)
install(FILES "${vantalo_changelog}" "${CMAKE_SOURCE_DIR}/resources/copyright"
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vantalo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantalo)
set(CPACK_PACKAGE_VENDOR "Vantalo developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VANTALO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chat client for the WormNET game lobby")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantalo logs on to the WormNET lobby of a PC game, joins a lobby channel and
shows the chat, the users with their country flags and ranks, and the games
being hosted. It hosts and joins games by handing the game a wa:// link.
Around that: buddies, an ignore list, highlights, away mode with an away log,
sounds, tray balloons, saving the chat, the channel list and dockable tool
windows whose arrangement is remembered.")
# The package's program is stripped as Debian strips (the install into the
# package's root does it); its debug symbols go into vantalo-dbgsym, made
# beside the package from the unstripped program of the build tree (same
# build ID) by cmake/make-dbgsym.sh. CPack's own debug packages name the
# build folder in their md5sums and lack the doc folder lintian wants.
find_program(STRIP_PROGRAM NAMES strip REQUIRED)
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
    execute_process(COMMAND \"${STRIP_PROGRAM}\" --remove-section=.comment --remove-section=.note
      --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vantalo\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
set(CPACK_STRIP_FILES OFF)
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_BINARY_DIR}/VantaloDbgsym.cmake")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The architecture is fixed here so the tests know the file name.
find_program(DPKG_PROGRAM dpkg)
if(DPKG_PROGRAM)
  execute_process(COMMAND ${DPKG_PROGRAM} --print-architecture
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()
set(VANTALO_DEB
  "${CMAKE_BINARY_DIR}/vantalo_${CPACK_PACKAGE_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb")
set(VANTALO_DBGSYM
  "${CMAKE_BINARY_DIR}/vantalo-dbgsym_${CPACK_PACKAGE_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE vantalo)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTALO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vantalo.net")
# The libraries come from dpkg-shlibdeps; what is loaded at run time without
# being linked is listed here: Qt's X11 platform plug-in, and GStreamer's WAV
# and Pulse elements for the sounds. The flag and rank pictures are compiled
# in; Tahoma has a fallback; xdg-open hands wa:// links to the desktop.
# Qt's Wayland plug-in is recommended, not required: with it a Wayland
# desktop runs the program natively (the path its tests take under weston);
# without it Qt falls back to X11 through XWayland, which still works.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, gstreamer1.0-plugins-good")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-wine, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")

# Same commit, same package: the file times are those of the last commit
# (SOURCE_DATE_EPOCH, set when cpack runs unless given).
find_package(Git QUIET)
configure_file("${CMAKE_SOURCE_DIR}/cmake/VantaloCPackOptions.cmake.in"
  "${CMAKE_BINARY_DIR}/VantaloCPackOptions.cmake" @ONLY)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/VantaloDbgsym.cmake" CONTENT "
# Run by cpack after the package is made (CPACK_POST_BUILD_SCRIPTS).
list(GET CPACK_PACKAGE_FILES 0 vantalo_deb)
set(vantalo_out \"\${CPACK_PACKAGE_DIRECTORY}\")
execute_process(COMMAND bash \"${CMAKE_SOURCE_DIR}/cmake/make-dbgsym.sh\" \"$<TARGET_FILE:vantalo>\"
    \"\${vantalo_deb}\" \"\${vantalo_out}/vantalo-dbgsym_${CPACK_PACKAGE_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb\"
  COMMAND_ERROR_IS_FATAL ANY)
")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/VantaloCPackOptions.cmake")

include(CPack)
