# Copies the generated dictionaries and the starter settings into the program's Database
# folder, never over a file that is there already.
file(MAKE_DIRECTORY ${DEST})
foreach(name Template.mdb Dictionary.mdb Start.ini)
  if(NOT EXISTS ${DEST}/${name})
    file(COPY ${SRC}/${name} DESTINATION ${DEST})
  endif()
endforeach()
