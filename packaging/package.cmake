# The Debian package, made by CPack's DEB generator (bash build.sh package):
# build/tracciax_<version>_amd64.deb, installing under /usr.
include(GNUInstallDirs)

# What Debian wants beside the programs: the copyright and the changelog, in
# the package's own documentation folder.
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/tracciax)
set(changelog_gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES packaging/copyright ${changelog_gz} DESTINATION ${package_doc})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tracciax)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plotter of functions of one variable, y = f(x)")
set(CPACK_PACKAGE_DESCRIPTION [=[Tracciax plots functions of one variable, y = f(x): type a formula in X,
have its syntax judged, enter the range of the Cartesian plane, draw the
plane and trace one or several curves over it. The interface is in Italian.

The window also studies the function (domain, zeros, sign, asymptotes,
extrema, inflections) and writes its derivatives as formulas. The package
also holds tracciax-cli, which judges, tabulates, differentiates and studies
formulas and plots them to PNG or SVG pictures in scripts, without a
display.]=])
set(TRACCIAX_MAINTAINER "Tracciax developers <maintainers@users.noreply.c-seed-5e21da8a.example>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${TRACCIAX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tracciax_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; among them
# libqt6gui6, which also holds the X11 platform plugin (libqxcb.so), and
# libqt6svg6, which tracciax-cli links for its SVG pictures and which holds
# the SVG plugins that read the window's icon. Listed here is what it cannot
# see: the fonts the layout names; Qt's Italian translations for its
# dialogs. bash-completion loads the completion of tracciax-cli.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")

include(CPack)
