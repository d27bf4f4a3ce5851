# Copies SRC's contents into DST when SRC exists.
if(EXISTS "${SRC}" AND IS_DIRECTORY "${SRC}")
  file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
