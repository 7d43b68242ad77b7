# The game's Res bindings, generated from the resource table at build time.
set(res_table ${CMAKE_CURRENT_LIST_DIR}/ResourceIds.txt)
set(res_out ${CMAKE_BINARY_DIR}/generated/game/res)
add_custom_command(
  OUTPUT ${res_out}/Res.h ${res_out}/Res.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${res_out}
  COMMAND resgen ${res_table} ${res_out}/Res.h ${res_out}/Res.cpp
  DEPENDS resgen ${res_table}
  COMMENT "Generating the Res bindings"
  VERBATIM)
target_sources(game PRIVATE ${res_out}/Res.h ${res_out}/Res.cpp)
target_include_directories(game PUBLIC ${CMAKE_BINARY_DIR}/generated)
