# unreal_module(<target> MODULE <Name> [DIRECTORY <dir>] [OUTPUT_PREFIX <prefix>] [LINK <targets...>])
# builds one engine-shaped module as a shared library (lib<prefix><Name>.so) from <dir>/Private,
# with <dir>/Public as its include root and <NAME>_API exported. Tools/HeaderTool writes the
# X.generated.h header and X.gen.cpp source of each header's reflection markup into the build
# folder before the module compiles (dynamic delegate declarations count as markup).
# The system interpreter first: a version-manager shim in PATH costs more than the tool's own run.
find_program(UNREAL_PYTHON NAMES python3 HINTS /usr/bin REQUIRED)
set(UNREAL_HEADER_TOOL ${CMAKE_SOURCE_DIR}/Tools/HeaderTool/HeaderTool.py)

function(unreal_module target)
  cmake_parse_arguments(ARG "" "MODULE;DIRECTORY;OUTPUT_PREFIX" "LINK;PRIVATE_LINK;SCRIPT_MODULES" ${ARGN})
  if(NOT ARG_DIRECTORY)
    set(ARG_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_MODULE})
  endif()
  if(NOT DEFINED ARG_OUTPUT_PREFIX)
    set(ARG_OUTPUT_PREFIX UnrealEditor-)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIRECTORY}/Private/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIRECTORY}/Public/*.h ${ARG_DIRECTORY}/Private/*.h)
  string(TOUPPER ${ARG_MODULE} api)

  add_library(${target} SHARED ${sources})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_PREFIX}${ARG_MODULE})
  target_compile_definitions(${target} PUBLIC ${api}_API=DLLEXPORT)
  target_include_directories(${target} PUBLIC ${ARG_DIRECTORY}/Public PRIVATE ${ARG_DIRECTORY}/Private)
  target_link_libraries(${target} PUBLIC ${ARG_LINK})
  if(ARG_PRIVATE_LINK)
    target_link_libraries(${target} PRIVATE ${ARG_PRIVATE_LINK})
  endif()
  target_link_options(${target} PRIVATE -Wl,--no-undefined)
  # The engine's build compiles a module's sources in batches too.
  vantor_unity(${target})

  # Every header has its generated header and source (placeholders without markup), so no header
  # is read here and editing one never reconfigures the build; the tool rewrites only what
  # changes, so only the edited header's generated source recompiles.
  if(headers)
    set(generated_dir ${CMAKE_CURRENT_BINARY_DIR}/Generated/${ARG_MODULE})
    set(generated_headers)
    set(generated_sources)
    foreach(header IN LISTS headers)
      get_filename_component(stem ${header} NAME_WE)
      list(APPEND generated_headers ${generated_dir}/${stem}.generated.h)
      list(APPEND generated_sources ${generated_dir}/${stem}.gen.cpp)
    endforeach()
    # A library standing for several engine modules gives each header's classes their own
    # module's script path ("<HeaderStem>=<EngineModule>").
    set(script_modules)
    foreach(entry IN LISTS ARG_SCRIPT_MODULES)
      list(APPEND script_modules --script-module ${entry})
    endforeach()
    add_custom_command(
      OUTPUT ${generated_sources}
      BYPRODUCTS ${generated_headers}
      COMMAND ${UNREAL_PYTHON} ${UNREAL_HEADER_TOOL} --module ${ARG_MODULE} --api ${api}_API --output ${generated_dir} ${script_modules} ${headers}
      DEPENDS ${UNREAL_HEADER_TOOL} ${headers}
      COMMENT "Header tool: ${ARG_MODULE}"
      VERBATIM)
    target_sources(${target} PRIVATE ${generated_sources})
    target_include_directories(${target} PUBLIC ${generated_dir})
  endif()
endfunction()

# unreal_stands_for(<target> <EngineModule...>): the engine modules a stand-in library stands for,
# as a module's Build.cs names them; the module rules test maps those names to the library.
function(unreal_stands_for target)
  set_property(TARGET ${target} PROPERTY UNREAL_ENGINE_MODULES ${ARGN})
  set_property(GLOBAL APPEND PROPERTY UNREAL_STANDIN_LIBRARIES ${target})
endfunction()
