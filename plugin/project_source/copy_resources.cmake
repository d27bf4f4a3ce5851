# Copies SRC's contents into DST.
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "No resources folder: ${SRC}")
endif()
file(COPY "${SRC}/" DESTINATION "${DST}")
