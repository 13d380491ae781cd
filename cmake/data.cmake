# Data built from readable sources: the adapter's font compiled into the programs, and the
# work directory the tracker runs in (MARVOL.GLY, MARVOL.PAL, SONG/, INST/).
set(GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(WORK_DIR ${CMAKE_BINARY_DIR}/work)
file(MAKE_DIRECTORY ${GENERATED_DIR} ${WORK_DIR}/SONG ${WORK_DIR}/INST)

add_custom_command(
  OUTPUT ${GENERATED_DIR}/bios_font.cpp
  COMMAND gen_data font-cpp ${CMAKE_SOURCE_DIR}/data/bios_font.txt ${GENERATED_DIR}/bios_font.cpp kBiosFont8x8
  DEPENDS gen_data ${CMAKE_SOURCE_DIR}/data/bios_font.txt
  COMMENT "Generating the adapter font")
set(GENERATED_CORE_SOURCES ${GENERATED_DIR}/bios_font.cpp)

add_custom_command(
  OUTPUT ${WORK_DIR}/MARVOL.GLY
  COMMAND gen_data font ${CMAKE_SOURCE_DIR}/data/marvol_font.txt ${WORK_DIR}/MARVOL.GLY
  DEPENDS gen_data ${CMAKE_SOURCE_DIR}/data/marvol_font.txt
  COMMENT "Generating MARVOL.GLY")
add_custom_command(
  OUTPUT ${WORK_DIR}/MARVOL.PAL
  COMMAND gen_data palette ${CMAKE_SOURCE_DIR}/data/marvol_palette.txt ${WORK_DIR}/MARVOL.PAL
  DEPENDS gen_data ${CMAKE_SOURCE_DIR}/data/marvol_palette.txt
  COMMENT "Generating MARVOL.PAL")
add_custom_target(workdir ALL DEPENDS ${WORK_DIR}/MARVOL.GLY ${WORK_DIR}/MARVOL.PAL)
