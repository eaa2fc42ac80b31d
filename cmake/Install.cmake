# Install rules: the layout of the Debian package training-poster, also what `cmake --install` puts under any prefix.
#
#   bin/training-poster                    the launcher (packaging/training-poster.in): a writable content folder
#   bin/training-poster-tool               link to the content tool
#   lib/training-poster/poster, poster-tool
#   share/training-poster/demo/            the demo content, made by the tool just built
#   share/doc/training-poster/             README, content how-to, copyright, changelog
#   share/man/man1/                        training-poster.1, training-poster-tool.1
#   share/applications, share/icons/hicolor, share/metainfo
#
# The launcher reaches the program and the demo by paths relative to its own place, so the tree works wherever it is
# unpacked. Only a Unix system gets this layout; elsewhere the two programs go to bin/.

set(POSTER_PACKAGE_NAME training-poster)
set(POSTER_APPSTREAM_ID "org.example.TrainingPoster" CACHE STRING
    "AppStream component id (reverse-DNS name of whoever distributes the package)")

if(NOT UNIX OR APPLE)
    install(TARGETS poster poster-tool RUNTIME DESTINATION bin)
    return()
endif()

include(GNUInstallDirs)
set(poster_program_dir lib/${POSTER_PACKAGE_NAME})
set(poster_data_dir ${CMAKE_INSTALL_DATADIR}/${POSTER_PACKAGE_NAME})
set(poster_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${POSTER_PACKAGE_NAME})
set(poster_packaging_dir ${CMAKE_SOURCE_DIR}/packaging)
set(poster_staging_dir ${CMAKE_BINARY_DIR}/packaging)

# The release history is packaging/changelog (Debian format); its newest entry gives the date of the man pages and
# of the AppStream release, and has to be the project's version before a package is made.
file(STRINGS ${poster_packaging_dir}/changelog poster_changelog_lines)
list(GET poster_changelog_lines 0 poster_changelog_head)
string(REGEX MATCH "\\(([^)]+)\\)" _ "${poster_changelog_head}")
set(poster_changelog_version "${CMAKE_MATCH_1}")
foreach(line IN LISTS poster_changelog_lines)
    if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day ${CMAKE_MATCH_1})
        set(month_name ${CMAKE_MATCH_2})
        set(year ${CMAKE_MATCH_3})
        break()
    endif()
endforeach()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${month_name}" month)
if(NOT DEFINED year OR month LESS 0)
    message(FATAL_ERROR "packaging/changelog: the first entry has no trailer line with a date")
endif()
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${day}" day_digits)
string(LENGTH "${month}" month_digits)
if(day_digits EQUAL 1)
    set(day 0${day})
endif()
if(month_digits EQUAL 1)
    set(month 0${month})
endif()
set(POSTER_RELEASE_DATE "${year}-${month}-${day}")
set(POSTER_MAN_DATE "${POSTER_RELEASE_DATE}")
if(NOT poster_changelog_version STREQUAL PROJECT_VERSION)
    message(WARNING "packaging/changelog starts with version ${poster_changelog_version}, the project is "
                    "${PROJECT_VERSION}: add an entry before making a package")
    install(CODE "message(FATAL_ERROR \"packaging/changelog: the newest entry is not version ${PROJECT_VERSION}\")")
endif()

# Relative paths from the launcher's folder.
file(RELATIVE_PATH POSTER_LAUNCHER_TO_PROGRAM /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${poster_program_dir}/poster)
file(RELATIVE_PATH POSTER_LAUNCHER_TO_DEMO /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${poster_data_dir}/demo)
file(RELATIVE_PATH poster_link_to_tool /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${poster_program_dir}/poster-tool)

configure_file(${poster_packaging_dir}/training-poster.in ${poster_staging_dir}/training-poster @ONLY)
configure_file(${poster_packaging_dir}/training-poster.desktop.in ${poster_staging_dir}/training-poster.desktop @ONLY)
configure_file(${poster_packaging_dir}/training-poster.metainfo.xml.in
               ${poster_staging_dir}/${POSTER_APPSTREAM_ID}.metainfo.xml @ONLY)
file(CREATE_LINK ${poster_link_to_tool} ${poster_staging_dir}/training-poster-tool SYMBOLIC)

# Man pages and the changelog are installed compressed (gzip -n: no time stamp, the same bytes every build).
set(poster_compressed)
foreach(page training-poster.1 training-poster-tool.1)
    configure_file(${poster_packaging_dir}/${page}.in ${poster_staging_dir}/${page} @ONLY)
    list(APPEND poster_compressed ${poster_staging_dir}/${page})
endforeach()
configure_file(${poster_packaging_dir}/changelog ${poster_staging_dir}/changelog COPYONLY)
list(APPEND poster_compressed ${poster_staging_dir}/changelog)
set(poster_compressed_outputs)
foreach(file IN LISTS poster_compressed)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND gzip -9 -n -c ${file} > ${file}.gz
        DEPENDS ${file}
        VERBATIM)
    list(APPEND poster_compressed_outputs ${file}.gz)
endforeach()
add_custom_target(poster_package_files ALL DEPENDS ${poster_compressed_outputs})

install(TARGETS poster poster-tool RUNTIME DESTINATION ${poster_program_dir})
install(PROGRAMS ${poster_staging_dir}/training-poster DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${poster_staging_dir}/training-poster-tool DESTINATION ${CMAKE_INSTALL_BINDIR})

# The demo content is made when installing, into the build tree: it always matches the built-in settings of the
# program beside it. Not build/demo, which the tests and `make run` write protocols into.
set(poster_package_demo ${CMAKE_BINARY_DIR}/package-demo)
install(CODE "
    message(STATUS \"Making the demo content: ${poster_package_demo}\")
    execute_process(
        COMMAND \${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                \"$<TARGET_FILE:poster-tool>\" make-demo \"${CMAKE_SOURCE_DIR}/content\" \"${poster_package_demo}\"
        RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR \"poster-tool make-demo failed\")
    endif()
    # The program saves protocols into Result, which it does not make; the launcher's copy gets it anyway.
    file(MAKE_DIRECTORY \"${poster_package_demo}/Result\")
")
install(DIRECTORY ${poster_package_demo}/ DESTINATION ${poster_data_dir}/demo)

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/content-howto.md
              ${poster_packaging_dir}/copyright ${poster_staging_dir}/changelog.gz
        DESTINATION ${poster_doc_dir})
install(FILES ${poster_staging_dir}/training-poster.1.gz ${poster_staging_dir}/training-poster-tool.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${poster_staging_dir}/training-poster.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${poster_staging_dir}/${POSTER_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${poster_packaging_dir}/icons/training-poster.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${poster_packaging_dir}/icons/training-poster-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME training-poster.png)
endforeach()
