# cmake -DSOURCE=<file> -DDESTINATION=<folder> -P private_copy.cmake
# Copies SOURCE into DESTINATION unless a copy is there already, and makes the copy readable and
# writable by its owner only (also a copy from an earlier build or edited by the teacher).
get_filename_component(name "${SOURCE}" NAME)
set(target "${DESTINATION}/${name}")
if(NOT EXISTS "${target}")
  file(COPY "${SOURCE}" DESTINATION "${DESTINATION}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE)
