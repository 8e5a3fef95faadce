# The store files installed in the program folder, generated from the reset defaults and the text
# catalogue. They are build outputs: regenerated whenever the generator is rebuilt.
add_executable(make_store_files ${CMAKE_CURRENT_LIST_DIR}/make_store_files.cpp)
target_link_libraries(make_store_files PRIVATE quellmark_core)

set(QM_STORE_LANGUAGE "EN" CACHE STRING "Language code written as \"Lan\" into the installed profile files")

set(qm_store_files ${QM_PROGRAM_DIR}/config.bin ${QM_PROGRAM_DIR}/str.ini)
foreach(n RANGE 0 5)
  list(APPEND qm_store_files ${QM_PROGRAM_DIR}/config${n}.bin ${QM_PROGRAM_DIR}/str${n}.ini)
endforeach()
add_custom_command(
  OUTPUT ${qm_store_files}
  COMMAND make_store_files --language ${QM_STORE_LANGUAGE} ${QM_PROGRAM_DIR}
  DEPENDS make_store_files
  COMMENT "Generating the installed store files"
  VERBATIM)
add_custom_target(store_files ALL DEPENDS ${qm_store_files})
