# The JSON library is headers only: its directory of the host's headers is
# linked into the build tree alone, so that no other host header is seen.
set(json_include ${CMAKE_BINARY_DIR}/json-include)
if(NOT EXISTS ${json_include}/nlohmann)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK /usr/include/nlohmann ${json_include}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${json_include})
