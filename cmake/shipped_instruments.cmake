# The instruments that ship in the work directory's INST/: one file each and one bank of all,
# written from their readable source by the instrument writers the programs use.
set(INSTRUMENT_SOURCE ${CMAKE_SOURCE_DIR}/data/instruments.txt)
set(SHIPPED_BANK MARVOLT.FIB)
# The file names are read from the source here so that a deleted file is written again; a new
# or renamed instrument reconfigures the build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${INSTRUMENT_SOURCE})
file(STRINGS ${INSTRUMENT_SOURCE} instrument_lines REGEX "^instrument +[^ ]+")
set(SHIPPED_INSTRUMENT_FILES ${WORK_DIR}/INST/${SHIPPED_BANK})
foreach(line ${instrument_lines})
  string(REGEX REPLACE "^instrument +([^ ]+).*" "\\1" name "${line}")
  list(APPEND SHIPPED_INSTRUMENT_FILES ${WORK_DIR}/INST/${name})
endforeach()

add_executable(gen_instruments tools/gen_instruments.cpp)
target_link_libraries(gen_instruments PRIVATE marvolt_common)
add_custom_command(
  OUTPUT ${SHIPPED_INSTRUMENT_FILES}
  COMMAND gen_instruments ${INSTRUMENT_SOURCE} ${WORK_DIR}/INST ${SHIPPED_BANK}
  DEPENDS gen_instruments ${INSTRUMENT_SOURCE}
  COMMENT "Generating the instruments in INST/")
add_custom_target(shipped_instruments ALL DEPENDS ${SHIPPED_INSTRUMENT_FILES})
