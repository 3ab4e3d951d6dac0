# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install: the programs in bin, the Access reader (a helper, not a command) and the
# browser engine's module in lib/lexmira, the starter data in share/lexmira/Database, a man page, the licence, and a
# desktop file, icon and AppStream metainfo for each build, all named by its desktop id.
include(GNUInstallDirs)

install(TARGETS lexmira lexmira-aqua lexmira-convert lexmira-fit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Found by the programs at ../lib/lexmira beside their own folder.
install(TARGETS lexmira-jet-reader RUNTIME DESTINATION lib/lexmira)
install(TARGETS lexmira-web-engine LIBRARY DESTINATION lib/lexmira)

# Man pages are installed compressed, as Debian wants them.
set(man_page ${CMAKE_BINARY_DIR}/generated/lexmira-convert.1.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/resources/man/lexmira-convert.1 > ${man_page}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/man/lexmira-convert.1 VERBATIM)
add_custom_target(lexmira_man ALL DEPENDS ${man_page})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/lexmira)
install(FILES ${CMAKE_BINARY_DIR}/generated/Template.mdb ${CMAKE_BINARY_DIR}/generated/Dictionary.mdb
              ${PROJECT_SOURCE_DIR}/resources/Start.ini
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lexmira/Database)
foreach(id io.github.lexmira.Lexmira io.github.lexmira.LexmiraAqua)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/lexmira.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${id}.svg)
endforeach()

# A Debian package; the automatic list of libraries misses what is loaded at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexmira)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Lexmira developers <lexmira@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Personal vocabulary notebook with self-tests")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libqt6webenginecore6-bin, fonts-dejavu-core")
# Speaking words is optional: without a voice the speaker buttons stay hidden.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_PACKAGE_DESCRIPTION
  "Keep your own dictionaries of words with short and detailed definitions and examples, harvest
new words from pasted text, import word lists from other programs and test yourself with
multiple-choice tests.")
include(CPack)
