# The installed program and its Debian package (scripts/package.sh). The executables go to
# <prefix>/bin and the read-only part of the program folder to <prefix>/share/zorada, where the
# program looks for it next to its own folder (src/state/ProgramFolders.h); the writable part is
# made in the user's data folder on first start. Installing builds nothing: package.sh builds the
# console first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(zorada_share share/zorada)
install(TARGETS zorada zorada-db RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/install/Img ${PROJECT_SOURCE_DIR}/install/Files
                  ${PROJECT_SOURCE_DIR}/install/orders ${PROJECT_SOURCE_DIR}/install/Data
        DESTINATION ${zorada_share})
# As in the built program folder, the spreadsheet templates lie in the program folder itself.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/install/templates/ DESTINATION ${zorada_share})
# The defaults copied into the user's data folder on first start.
install(FILES ${PROJECT_SOURCE_DIR}/install/config.ini ${PROJECT_SOURCE_DIR}/install/settings.ini
        DESTINATION ${zorada_share})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zorada.desktop DESTINATION share/applications)
install(DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/icons/hicolor DESTINATION share/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorada)
set(CPACK_PACKAGE_VERSION ${ZORADA_VERSION})
set(CPACK_PACKAGE_CONTACT "zorada developers <zorada@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teacher's console of the ERP sand-table course")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A desktop program with which a teacher runs a classroom business simulation:"
  "contest set-up, market forecasts and orders, the order meeting, the companies'"
  "financial reports, scores and analyses. The contest database lives in the"
  "user's data folder (~/.local/share/zorada/Data), where the companies' programs"
  "on the same computer open it; config.ini there may name a SQL Server of the"
  "classroom network instead.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# The shared libraries linked are declared by dpkg-shlibdeps; what Qt loads at run time is named
# here: a font with the Chinese characters (the platform and picture plugins come with libqt6gui6),
# and as recommendations Qt's own Chinese texts of standard buttons and the FreeTDS driver that
# reaches a SQL Server.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, tdsodbc")
include(CPack)

if(ZORADA_BUILD_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  # Valid, and without warnings or hints either (the validator exits 0 on those).
  add_test(NAME desktop_entry_is_valid
           COMMAND sh -c "out=$(\"$0\" \"$1\" 2>&1) && echo \"$out\" && test -z \"$out\""
                   ${DESKTOP_FILE_VALIDATE} ${CMAKE_CURRENT_LIST_DIR}/zorada.desktop)
endif()
