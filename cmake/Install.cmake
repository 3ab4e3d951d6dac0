# cmake --install: the programs in bin, the starter data in share/lexmira/Database, and a
# desktop file, icon and AppStream metainfo for each build, all named by its desktop id.
include(GNUInstallDirs)

install(TARGETS lexmira lexmira-aqua lexmira-convert lexmira-jet-reader RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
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
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6svg6, libqt6webenginecore6-bin, qt6-speech-speechd-plugin, speech-dispatcher, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "speech-dispatcher-espeak-ng")
include(CPack)
