# The program's version has one home: the version constant of the database contract
# (kDatabaseVersion in src/db/Schema.h, "V5.16"), which the login window shows and
# `zorada --version` prints. The project and the Debian package carry its number (5.16): a Debian
# version starts with a digit.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../src/db/Schema.h" zorada_version_line
     REGEX "kDatabaseVersion = \"V[0-9]+(\\.[0-9]+)*\"")
if(NOT zorada_version_line MATCHES "\"V([0-9]+(\\.[0-9]+)*)\"")
  message(FATAL_ERROR "No version constant kDatabaseVersion in src/db/Schema.h")
endif()
set(ZORADA_VERSION "${CMAKE_MATCH_1}")
