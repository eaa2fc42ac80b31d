# CPack settings of the Debian package training-poster (`make package`, or `cpack` in the build folder). Debian has
# a package named poster already, hence the name.
set(CPACK_GENERATOR DEB)
if(NOT UNIX OR APPLE)
    set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_NAME ${POSTER_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(POSTER_PACKAGE_MAINTAINER "Training poster developers <training-poster@example.org>" CACHE STRING
    "Maintainer field of the Debian package: whoever builds and distributes it")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${POSTER_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "full-screen interactive training poster with a testing module
A training poster for training centres: picture pages filling the screen, with
buttons, tabs and arrows drawn into the pictures that lead from page to page,
and an additional-information panel showing an RTF document.
.
Its testing module asks the questions of a question base, all of them with the
right answers shown (self-training) or ten drawn at random (a test); a test is
judged, can be reviewed and its protocol saved as an RTF document.
.
The package holds a demo poster on electrical safety, which the menu entry
opens in the user's own copy, and the content tool for preparing a poster and
a question base of one's own. All texts of the program are in Russian.")
# The libraries are found by dpkg-shlibdeps; these are loaded at run time, which no linker sees: the platform
# plugins, the Russian translation of Qt's own texts and the fonts the program and its pictures are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation, fonts-liberation2")
# The results journal's database driver, a plugin Qt SQL loads by name.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libqt6sql6-sqlite")
# The PostgreSQL driver only serves a classroom's central journal, which a single computer goes without: every test
# is still kept in the local journal, and the tool names the missing package when a server is named. apt installs
# recommended packages by default, so a classroom gets it unless someone declines it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
