# Installation and the Debian package. From the build folder, `cpack -G DEB` makes
# rurozorer_<version>_amd64.deb: the three programs in /usr/bin, the language files, user guides
# and the server's page in /usr/share/rurozorer (where an installed program looks for them), the
# menu entry, the icon in the hicolor theme, the manual pages, and the server's systemd unit, its
# settings file /etc/rurozorer/server.ini and its user (made by the package's postinst).
include(GNUInstallDirs)

install(TARGETS rurozorer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET rurozorer-batch)
  install(TARGETS rurozorer-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY lang/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rurozorer/lang)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rurozorer/docs PATTERN "ARCHITECTURE.md" EXCLUDE
        PATTERN "web-page.png" EXCLUDE)
install(FILES packaging/rurozorer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages and the package's changelog, compressed as Debian wants them (gzip -9n: no name,
# no time stamp, so the package is the same from build to build).
set(PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/rurozorer)
set(RUROZORER_PACKAGE_MAINTAINER "Rurozorer maintainers <maintainers@users.noreply.c-seed-9ce6008a.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(PACKAGE_FILES_DIR ${CMAKE_BINARY_DIR}/package)
set(compressed)
foreach(page rurozorer.1 rurozorer-batch.1 rurozorer-server.1 changelog)
  configure_file(packaging/${page} ${PACKAGE_FILES_DIR}/${page} @ONLY)
  add_custom_command(OUTPUT ${PACKAGE_FILES_DIR}/${page}.gz
    COMMAND gzip -9n -c ${PACKAGE_FILES_DIR}/${page} > ${PACKAGE_FILES_DIR}/${page}.gz
    DEPENDS ${PACKAGE_FILES_DIR}/${page})
  list(APPEND compressed ${PACKAGE_FILES_DIR}/${page}.gz)
endforeach()
add_custom_target(package_files ALL DEPENDS ${compressed})
install(FILES ${PACKAGE_FILES_DIR}/rurozorer.1.gz ${PACKAGE_FILES_DIR}/rurozorer-batch.1.gz
              ${PACKAGE_FILES_DIR}/rurozorer-server.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGE_FILES_DIR}/changelog.gz packaging/copyright DESTINATION ${PACKAGE_DOC_DIR})

set(CPACK_PACKAGE_NAME rurozorer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${RUROZORER_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Cyrillic text on pictures and report pages needs these fonts; the offscreen platform of the
# batch command comes with the Qt platform plugins; Qt's own dialogs speak the interface language
# with Qt's translations.
# The server's postinst makes its user with adduser.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-qpa-plugins, qt6-translations-l10n, adduser")
# The server's user and systemd's knowledge of its unit; its settings file is the admin's.
configure_file(packaging/debian/conffiles.in ${PACKAGE_FILES_DIR}/conffiles @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/debian/postinst
    ${CMAKE_SOURCE_DIR}/packaging/debian/prerm ${CMAKE_SOURCE_DIR}/packaging/debian/postrm
    ${PACKAGE_FILES_DIR}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bottle and packaging design priced per litre of product")
# The synopsis is the summary above; this is the extended description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Rurozorer is a desktop tool for the packaging engineer of a bottling plant.
It designs a glass bottle together with its corrugated box, cardboard
lattice and pallet, prices glass, box, lattice, transport and storage as
one figure, the cost per litre of product, and searches the bottle
diameter that makes that figure smallest.

It also checks the box strength by GOST 9142-2014, draws box blanks (with
DXF export), pallet layer plans and the loaded pallet, writes PDF reports
and serves request files in a duty mode. rurozorer-batch runs requests
without a window; rurozorer-server serves the calculation over HTTP with a
JSON API, accounts, TLS and limits, as a systemd service.")
include(CPack)
