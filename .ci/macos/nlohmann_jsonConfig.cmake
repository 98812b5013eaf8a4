# The JSON library is headers only; these are linked into the include
# directory of the macOS build (.ci/run) without the rest of /usr/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES $ENV{VARNOK_ZIG_WRAPPERS}/include)
