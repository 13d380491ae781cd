# The demo song, written by the tracker's own song writer from its readable source.
add_custom_command(
  OUTPUT ${WORK_DIR}/SONG/DEMO.MVT
  COMMAND songtext to-song ${CMAKE_SOURCE_DIR}/data/demo_song.txt ${WORK_DIR}/SONG/DEMO.MVT
  DEPENDS songtext ${CMAKE_SOURCE_DIR}/data/demo_song.txt
  COMMENT "Generating SONG/DEMO.MVT")
add_custom_target(demo_song ALL DEPENDS ${WORK_DIR}/SONG/DEMO.MVT)
